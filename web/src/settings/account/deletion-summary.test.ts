import { describe, expect, it } from "vitest";
import { deletionSummary, isDeletionWord } from "./deletion-summary";

const stats = (count: number, days: string[]) => ({
  totalMemoCount: count,
  memoDisplayDayCounts: Object.fromEntries(days.map((d) => [d, 1])),
});
const now = new Date(2026, 5, 15);

describe("deletion summary", () => {
  it("has none without a memo or statistics", () => {
    expect(deletionSummary(undefined, now)).toBeUndefined();
    expect(deletionSummary(stats(0, []), now)).toBeUndefined();
  });
  it.each([
    [["2024-06-15", "2025-01-01"], { unit: "years", value: 2 }],
    [["2025-06-16"], { unit: "months", value: 11 }],
    [["2026-05-15"], { unit: "months", value: 1 }],
    [["2026-05-20"], { unit: "days", value: 26 }],
    [["2026-06-15"], { unit: "days", value: 1 }],
  ])("first note on %o spans %o", (days, span) => {
    const summary = deletionSummary(stats(12, days), now)!;
    expect(summary.span).toEqual(span);
    expect(summary.days).toBe(days.length);
    expect(summary.count).toBe(12);
  });
});

it.each([
  ["注销", true],
  ["  注销 ", true],
  ["註銷", true],
  ["注 销", false],
  ["delete", false],
  ["", false],
])("deletion word %j: %s", (text, ok) => expect(isDeletionWord(text)).toBe(ok));
