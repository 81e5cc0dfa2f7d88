// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { dayKey, daysBack } from "./figures";
import { heatYears, storedTrendPeriod, storeTrendPeriod, trend, yearDays } from "./trend";

const today = new Date(2026, 5, 15, 12);
const counts = (byBack: Record<number, number>) =>
  new Map(Object.entries(byBack).map(([back, n]) => [dayKey(daysBack(today, Number(back))), n]));

describe("writing trend", () => {
  it.each([
    [7, { max: 4, avg: 1, active: 2 }, 7],
    [30, { max: 6, avg: 0.5, active: 4 }, 30],
    [90, { max: 6, avg: 0.2, active: 5 }, 90],
  ] as const)("the last %i days: peak, average and active days", (period, summary, length) => {
    const t = trend(counts({ 0: 3, 6: 4, 7: 1, 29: 6, 30: 0, 60: 1, 89: 0, 90: 9 }), today, period);
    expect({ max: t.max, avg: t.avg, active: t.active }).toEqual(summary);
    expect(t.counts).toHaveLength(length);
    expect(t.counts.at(-1)).toBe(3);
  });

  it("no rarid gives zeros, not -Infinity", () => {
    expect(trend(new Map(), today, 7)).toMatchObject({ max: 0, avg: 0, active: 0 });
  });
});

describe("trend period", () => {
  afterEach(() => localStorage.clear());
  it("defaults to 30 days, keeps a chosen period and ignores a stored value that is no period", () => {
    expect(storedTrendPeriod()).toBe(30);
    storeTrendPeriod(90);
    expect(localStorage.getItem("lumbrel-writing-trend-period")).toBe("90");
    expect(storedTrendPeriod()).toBe(90);
    localStorage.setItem("lumbrel-writing-trend-period", "14");
    expect(storedTrendPeriod()).toBe(30);
  });
});

describe("year heat map", () => {
  it("has every day of the year, leap years included, with levels by the busiest day", () => {
    const days = yearDays(
      new Map([
        ["2024-02-29", 8],
        ["2024-03-01", 1],
        ["2024-03-02", 5],
      ]),
      2024,
    );
    expect(days).toHaveLength(366);
    expect(days[0].key).toBe("2024-01-01");
    expect(days.find((d) => d.key === "2024-02-29")?.level).toBe(4);
    expect(days.find((d) => d.key === "2024-03-01")?.level).toBe(1);
    expect(days.find((d) => d.key === "2024-03-02")?.level).toBe(3);
    expect(yearDays(new Map(), 2025)).toHaveLength(365);
  });

  it("offers every year from the first memo or the account's first year to this year, newest first", () => {
    expect(heatYears(new Map([["2023-05-01", 1]]), 2025, 2026)).toEqual([2026, 2025, 2024, 2023]);
    expect(heatYears(new Map(), 2026, 2026)).toEqual([2026]);
  });
});
