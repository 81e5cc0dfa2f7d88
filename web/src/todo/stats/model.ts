// The statistics of the to-do page's tasks for a range of days ending today, computed on the device.
import { addDays, formatLocalDate, parseLocalDate } from "../dates";
import type { TodoItem } from "../todo-items";
import {
  dueQuality,
  listDistribution,
  overdueAging,
  priorityDistribution,
  todaySnapshot,
  topLists,
  type Completion,
  type DueQuality,
  type ListCount,
  type OverdueAging,
  type PriorityKey,
  type TodaySnapshot,
} from "./figures";
import { completionStreaks, heatLevel, weekdayRhythm, type Streaks, type WeekdayRhythm } from "./heat";
import { completionDateOf, listKeyOf, weekdayIndexOf, type StatsList } from "./readings";
import {
  STATS_RANGES,
  busiestDay,
  granularityOf,
  periodDelta,
  trendBuckets,
  type Granularity,
  type PeriodDelta,
  type StatsRange,
  type TrendBucket,
} from "./trend";

export interface HeatDay {
  key: string;
  weekday: number;
  count: number;
  level: number;
  topLists: ListCount[];
}

export interface TodoStatsModel {
  range: StatsRange;
  rangeStartKey: string;
  todayKey: string;
  truncated: boolean;
  snapshot: TodaySnapshot;
  trend: {
    granularity: Granularity;
    buckets: TrendBucket[];
    total: number;
    averagePerDay: number;
    busiest: { key: string; count: number } | null;
    delta: PeriodDelta | null;
  };
  heat: { days: HeatDay[]; streak: Streaks };
  due: DueQuality;
  aging: OverdueAging;
  lists: ListCount[];
  priorities: { key: PriorityKey; count: number }[];
  weekday: WeekdayRhythm;
}

/** The `range` address parameter: 7, 30, 90 or 365, anything else 30. */
export function readStatsRange(value: string | null): StatsRange {
  const n = Number(value);
  return STATS_RANGES.find((range) => range === n) ?? 30;
}

/** Local midnight of the first day the statistics of a range need: the range and as many days before it (a year needs only itself). */
export function historyStartOf(now: Date, range: StatsRange): Date {
  const back = range === 365 ? 364 : 2 * range - 1;
  return parseLocalDate(addDays(formatLocalDate(now), -back))!;
}

export function buildTodoStats(
  items: readonly TodoItem[],
  lists: readonly StatsList[],
  now: Date,
  range: StatsRange,
  truncated: boolean,
): TodoStatsModel {
  const todayKey = formatLocalDate(now);
  const rangeStartKey = addDays(todayKey, -(range - 1));
  const names = new Map(lists.map((list) => [list.uid, list.name]));

  const completionDays: string[] = [];
  const inRange: Completion[] = [];
  const byDay = new Map<string, Completion[]>();
  for (const item of items) {
    const day = completionDateOf(item);
    if (day === null) continue;
    completionDays.push(day);
    if (day < rangeStartKey || day > todayKey) continue;
    const done = { item, day, listKey: listKeyOf(item, names) };
    inRange.push(done);
    const list = byDay.get(day);
    if (list) list.push(done);
    else byDay.set(day, [done]);
  }

  const days: HeatDay[] = [];
  for (let key = rangeStartKey; key <= todayKey; key = addDays(key, 1)) {
    const done = byDay.get(key) ?? [];
    days.push({ key, weekday: weekdayIndexOf(key), count: done.length, level: heatLevel(done.length), topLists: topLists(done, names) });
  }
  const total = inRange.length;

  return {
    range,
    rangeStartKey,
    todayKey,
    truncated,
    snapshot: todaySnapshot(items, todayKey),
    trend: {
      granularity: granularityOf(range),
      buckets: trendBuckets(range, rangeStartKey, todayKey, byDay, names),
      total,
      averagePerDay: total / range,
      busiest: busiestDay(days),
      delta: periodDelta(range, todayKey, total, completionDays, truncated),
    },
    heat: { days, streak: completionStreaks(days) },
    due: dueQuality(items, rangeStartKey, todayKey),
    aging: overdueAging(items, todayKey),
    lists: listDistribution(inRange, names),
    priorities: priorityDistribution(inRange),
    weekday: weekdayRhythm(days),
  };
}
