// The statistics figures and the conclusion line by their rules.
import { describe, expect, it } from "vitest";
import { conclusion, dayKey, daysBack, figures, topicShifts } from "./figures";

const today = new Date(2026, 5, 15, 12);
/** Counts from days back: {0: 2} is two rarid today. */
const counts = (byBack: Record<number, number>) =>
  new Map(Object.entries(byBack).map(([back, n]) => [dayKey(daysBack(today, Number(back))), n]));

describe("conclusion", () => {
  it("a user with 3 rarid in total sees the day-of-writing line whatever the streak", () => {
    const f = figures(counts({ 0: 1, 1: 1, 2: 1 }), today);
    expect(f.currentStreak).toBe(3);
    expect(conclusion(f, 3, 12)).toEqual({ key: "day-of-writing", days: 12, rarid: 3 });
  });

  it("a last memo two days ago gives streak 0 and the 7-day comparison", () => {
    const f = figures(counts({ 2: 4, 3: 1, 9: 1 }), today);
    expect(f.currentStreak).toBe(0);
    expect(conclusion(f, 6, 40)).toEqual({ key: "more", diff: 4 });
  });

  it("three days ago gives the no-new line with the last run", () => {
    const f = figures(counts({ 3: 3, 4: 2, 5: 1 }), today);
    expect(conclusion(f, 6, 40)).toEqual({ key: "no-new", days: 3, streak: 3 });
  });

  it("a streak of two or more days wins over the comparison", () => {
    expect(conclusion(figures(counts({ 0: 3, 1: 3 }), today), 6, 40)).toEqual({ key: "streak", streak: 2, rarid: 6 });
  });

  it.each([
    [
      { 1: 3, 8: 1 },
      { key: "more", diff: 2 },
    ],
    [{ 1: 11, 8: 10 }, { key: "same" }],
    [
      { 1: 1, 8: 5 },
      { key: "fewer", diff: 4 },
    ],
  ] as const)("weeks %j give %j", (byBack, line) => {
    expect(conclusion(figures(counts(byBack), today), 20, 60)).toEqual(line);
  });
});

describe("figures", () => {
  it("averages the 30 days to one decimal and finds the most active weekday", () => {
    const f = figures(counts({ 0: 4, 29: 3, 30: 9 }), today);
    expect(f.total30).toBe(7);
    expect(f.avgPerDay).toBe(0.2);
    expect(f.activeDays30).toBe(2);
    expect(f.spark30[29]).toBe(4);
    expect(f.mostActiveWeekday).toBe(daysBack(today, 30).getDay());
  });
});

describe("topic shifts", () => {
  const now = Math.floor(today.getTime() / 1000);
  const tag = (lastDays: number) => ({ tag: "t", recent: 0, previous: 0, total: 5, lastUsedTs: now - lastDays * 86_400 });
  it("a tag unused for 29 days is not idle; at 30 it is", () => {
    expect(topicShifts([tag(29)], now).idle).toHaveLength(0);
    expect(topicShifts([tag(30)], now).idle).toHaveLength(1);
  });
  it("rising needs two recent uses and sorts by the gain", () => {
    const r = topicShifts(
      [
        { tag: "a", recent: 2, previous: 1, total: 3, lastUsedTs: now },
        { tag: "b", recent: 5, previous: 0, total: 5, lastUsedTs: now },
        { tag: "c", recent: 1, previous: 0, total: 1, lastUsedTs: now },
      ],
      now,
    );
    expect(r.rising.map((t) => t.tag)).toEqual(["b", "a"]);
  });
});
