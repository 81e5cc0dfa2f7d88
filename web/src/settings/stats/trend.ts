// The writing trend of the last 7, 30 or 90 days and the year heat map's days, from the daily
// counts; the chosen trend period is kept in local storage.
import { dayKey, daysBack, type DailyCounts } from "./figures";

export const TREND_PERIODS = [7, 30, 90] as const;
export type TrendPeriod = (typeof TREND_PERIODS)[number];
const PERIOD_KEY = "lumbrel-writing-trend-period";

export function storedTrendPeriod(): TrendPeriod {
  const stored = Number(localStorage.getItem(PERIOD_KEY));
  return TREND_PERIODS.find((p) => p === stored) ?? 30;
}

export function storeTrendPeriod(period: TrendPeriod): void {
  localStorage.setItem(PERIOD_KEY, String(period));
}

export interface Trend {
  /** The period's counts, oldest first. */
  counts: number[];
  max: number;
  avg: number;
  active: number;
}

export function trend(counts: DailyCounts, today: Date, period: TrendPeriod): Trend {
  const days = Array.from({ length: period }, (_, i) => counts.get(dayKey(daysBack(today, period - 1 - i))) ?? 0);
  const total = days.reduce((a, b) => a + b, 0);
  return {
    counts: days,
    max: Math.max(0, ...days),
    avg: Math.round((total / period) * 10) / 10,
    active: days.filter((n) => n > 0).length,
  };
}

export interface HeatDay {
  key: string;
  count: number;
  /** 0 for no memo, else 1 to 4 by the share of the year's busiest day. */
  level: number;
}

/** Every day of `year`, 1 January first. */
export function yearDays(counts: DailyCounts, year: number): HeatDay[] {
  const length = Math.round((Date.UTC(year + 1, 0, 1) - Date.UTC(year, 0, 1)) / 86_400_000);
  const keys = Array.from({ length }, (_, i) => dayKey(new Date(year, 0, 1 + i)));
  const max = Math.max(0, ...keys.map((k) => counts.get(k) ?? 0));
  return keys.map((key) => {
    const count = counts.get(key) ?? 0;
    return { key, count, level: count === 0 ? 0 : Math.min(4, Math.ceil((count / max) * 4)) };
  });
}

/** The years to choose from: the earliest with a memo (or `fromYear`, if earlier) up to this year. */
export function heatYears(counts: DailyCounts, fromYear: number, thisYear: number): number[] {
  const years = [...counts.keys()].map((k) => Number(k.slice(0, 4)));
  const first = Math.min(fromYear, thisYear, ...years);
  return Array.from({ length: thisYear - first + 1 }, (_, i) => thisYear - i);
}
