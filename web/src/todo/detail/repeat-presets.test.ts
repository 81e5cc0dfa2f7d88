// The repeat presets of a reference day and the summary of a rule.
import { describe, expect, it } from "vitest";
import { parseRepeatRule } from "../repeat-rule";
import { repeatPresets, repeatSummary } from "./repeat-presets";

const t = (key: string, params?: Record<string, unknown>) => `${key.replace("todo.repeat.", "")}${params ? JSON.stringify(params) : ""}`;

describe("repeat presets", () => {
  it("write their rules for the reference day (Friday 2026-06-05)", () => {
    const rules = Object.fromEntries(repeatPresets("2026-06-05 10:00", new Date(2026, 0, 1), t, "en").map((p) => [p.id, p.rule]));
    expect(rules).toEqual({
      none: "",
      daily: "every day",
      weekday: "every weekday",
      weekly: "every week on Friday",
      monthly: "every month on the 5th",
      yearly: "every year on 6-5",
      "lunar-monthly": "every lunar month on the 20th",
      "lunar-yearly": "every lunar year on the 20th",
      workday: "every legal workday",
      ebbinghaus: "ebbinghaus step 1",
    });
  });

  it.each([
    ["every 3 days when done skip weekends", 'every-days{"n":3}', "skip-weekends · from-completion"],
    ["every 2 weeks on monday, wednesday", 'every-weeks{"n":2} (weekday.mon and weekday.wed)', ""],
    ["every weekday", "weekday-mon-fri", ""],
    ["every month on the last day", "month-end", ""],
    ["ebbinghaus step 3", 'ebbinghaus-step{"step":3}', ""],
    ["every 2 months on the 3rd", undefined, ""],
  ])("%s", (text, value, sub) => {
    expect(repeatSummary(parseRepeatRule(text)!, t, "en")).toEqual({ value, sub });
  });
});
