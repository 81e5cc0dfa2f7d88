// The completions over time: the buckets of the trend chart, the comparison with the period before,
// the busiest day and the chart's axis maximum.
import { addDays, dateParts, daysBetween, daysInMonth, realDate } from "../dates";
import { topLists, type Completion, type ListCount } from "./figures";

export type StatsRange = 7 | 30 | 90 | 365;
export const STATS_RANGES: readonly StatsRange[] = [7, 30, 90, 365];
export type Granularity = "day" | "week" | "month";

export interface TrendBucket {
  kind: Granularity;
  fromKey: string;
  toKey: string;
  days: number;
  count: number;
  isCurrent: boolean;
  topLists: ListCount[];
}

export const granularityOf = (range: StatsRange): Granularity => (range === 365 ? "month" : range === 90 ? "week" : "day");

/** The first and last day of each bucket of a range ending today. */
function bucketSpans(range: StatsRange, rangeStart: string, today: string): [string, string][] {
  const granularity = granularityOf(range);
  const spans: [string, string][] = [];
  if (granularity === "day") {
    for (let day = rangeStart; day <= today; day = addDays(day, 1)) spans.push([day, day]);
  } else if (granularity === "week") {
    const first = range % 7 || 7;
    spans.push([rangeStart, addDays(rangeStart, first - 1)]);
    for (let from = addDays(rangeStart, first); from <= today; from = addDays(from, 7)) spans.push([from, addDays(from, 6)]);
  } else {
    let { year, month } = dateParts(rangeStart);
    for (let from = rangeStart; from <= today;) {
      const last = realDate(year, month, daysInMonth(year, month))!;
      spans.push([from, last < today ? last : today]);
      month = month === 12 ? 1 : month + 1;
      if (month === 1) year++;
      from = realDate(year, month, 1)!;
    }
  }
  return spans;
}

/** The range's completions grouped into buckets of its granularity, the last one ending today. */
export function trendBuckets(
  range: StatsRange,
  rangeStart: string,
  today: string,
  byDay: ReadonlyMap<string, readonly Completion[]>,
  names: ReadonlyMap<string, string>,
): TrendBucket[] {
  const kind = granularityOf(range);
  return bucketSpans(range, rangeStart, today).map(([fromKey, toKey]) => {
    const done: Completion[] = [];
    for (let day = fromKey; day <= toKey; day = addDays(day, 1)) done.push(...(byDay.get(day) ?? []));
    return {
      kind,
      fromKey,
      toKey,
      days: daysBetween(fromKey, toKey) + 1,
      count: done.length,
      isCurrent: toKey === today,
      topLists: topLists(done, names),
    };
  });
}

export interface PeriodDelta {
  previous: number;
  pct: number | null;
}

/** The range's total against the same number of days before it; none for a year or truncated data. */
export function periodDelta(
  range: StatsRange,
  today: string,
  total: number,
  completionDays: readonly string[],
  truncated: boolean,
): PeriodDelta | null {
  if (range === 365 || truncated) return null;
  const from = addDays(today, -(2 * range - 1));
  const to = addDays(today, -range);
  const previous = completionDays.filter((day) => day >= from && day <= to).length;
  return { previous, pct: previous === 0 ? null : Math.round(((total - previous) / previous) * 100) };
}

/** The range day with most completions, the latest of equal days; none when nothing was completed. */
export function busiestDay(days: readonly { key: string; count: number }[]): { key: string; count: number } | null {
  let best: { key: string; count: number } | null = null;
  for (let i = days.length - 1; i >= 0; i--) if (days[i]!.count > (best?.count ?? 0)) best = days[i]!;
  return best;
}

/** A round maximum for the trend chart's axis above the largest bucket. */
export function niceAxisMax(largest: number): number {
  const b = Math.max(1, largest);
  const up = (step: number) => step * Math.ceil(b / step);
  if (b <= 5) return 5;
  if (b <= 12) return up(2);
  if (b <= 30) return up(5);
  if (b <= 80) return up(10);
  if (b <= 200) return up(20);
  return up(50);
}
