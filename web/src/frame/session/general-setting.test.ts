import { describe, expect, it } from "vitest";
import { mergeGeneralSetting } from "./general-setting";

describe("mergeGeneralSetting", () => {
  it.each([
    [
      "defaults for fields missing from both",
      undefined,
      {},
      { fontSize: "16", memoFold: "auto", reviewReminderTime: "09:00", reviewDailyGoal: 5, locale: "", spellCheck: false, reviewTags: [] },
    ],
    ["the partial over the current", { theme: "forest", fontSize: "18" }, { theme: "ink-paper" }, { theme: "ink-paper", fontSize: "18" }],
    ["an explicit false over true", { spellCheck: true }, { spellCheck: false }, { spellCheck: false }],
    [
      "an empty value of a field with a default counts as missing",
      { fontSize: "20" },
      { fontSize: "", reviewDailyGoal: 0 },
      { fontSize: "20", reviewDailyGoal: 5 },
    ],
  ])("%s", (_, current, partial, expected) => {
    expect(mergeGeneralSetting(current, partial)).toMatchObject(expected);
  });
});
