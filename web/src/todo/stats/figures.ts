// The figures of the statistics that do not depend on a chart: today's snapshot, due-day
// performance, overdue aging, the split by list and by priority, and the top lists of a set of tasks.
import { addDays, daysBetween } from "../dates";
import type { Priority } from "../markers";
import type { TodoItem } from "../todo-items";
import { NO_LIST, completionDateOf, dueDateOf, isOpenTask } from "./readings";

/** A completed task with its ✅ day and list key. */
export interface Completion {
  item: TodoItem;
  day: string;
  listKey: string;
}

export interface ListCount {
  key: string;
  name?: string;
  count: number;
}

const textOrder = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

/** By count descending, then by name (the key when there is none), then by key. */
const byCountThenName = (a: ListCount, b: ListCount) =>
  b.count - a.count || textOrder(a.name ?? a.key, b.name ?? b.key) || textOrder(a.key, b.key);

function countByList(done: readonly Completion[], names: ReadonlyMap<string, string>): ListCount[] {
  const counts = new Map<string, number>();
  for (const { listKey } of done) counts.set(listKey, (counts.get(listKey) ?? 0) + 1);
  return [...counts].map(([key, count]) => {
    const name = names.get(key);
    return name === undefined ? { key, count } : { key, name, count };
  });
}

/** The two lists with most tasks. */
export const topLists = (done: readonly Completion[], names: ReadonlyMap<string, string>): ListCount[] =>
  countByList(done, names).sort(byCountThenName).slice(0, 2);

export interface TodaySnapshot {
  open: number;
  highOpen: number;
  overdue: number;
  oldestOverdue: number | null;
  dueToday: number;
  dueTodayDone: number;
  doneToday: number;
  yesterdayDone: number;
}

export function todaySnapshot(items: readonly TodoItem[], today: string): TodaySnapshot {
  const yesterday = addDays(today, -1);
  const s: TodaySnapshot = {
    open: 0,
    highOpen: 0,
    overdue: 0,
    oldestOverdue: null,
    dueToday: 0,
    dueTodayDone: 0,
    doneToday: 0,
    yesterdayDone: 0,
  };
  for (const item of items) {
    const due = dueDateOf(item);
    if (isOpenTask(item)) {
      s.open++;
      if (item.priority === "high") s.highOpen++;
      if (due !== null && due < today) {
        s.overdue++;
        s.oldestOverdue = Math.max(s.oldestOverdue ?? 0, daysBetween(due, today));
      } else if (due === today) s.dueToday++;
    }
    const done = completionDateOf(item);
    if (done === today) {
      s.doneToday++;
      if (due === today) s.dueTodayDone++;
    } else if (done === yesterday) s.yesterdayDone++;
  }
  return s;
}

export interface DueQuality {
  onTime: number;
  late: number;
  overdueOpen: number;
  total: number;
  rate: number | null;
}

/** Tasks due in the range: completed on or before the due day, completed later, or still open past it. */
export function dueQuality(items: readonly TodoItem[], rangeStart: string, today: string): DueQuality {
  let onTime = 0;
  let late = 0;
  let overdueOpen = 0;
  for (const item of items) {
    if (item.text === "" || item.cancelled !== undefined) continue;
    const due = dueDateOf(item);
    if (due === null || due < rangeStart || due > today) continue;
    if (item.checked) {
      const done = completionDateOf(item);
      if (done === null) continue;
      if (done <= due) onTime++;
      else late++;
    } else if (due < today) overdueOpen++;
  }
  const total = onTime + late + overdueOpen;
  return { onTime, late, overdueOpen, total, rate: total === 0 ? null : onTime / total };
}

/** The smallest age of each aging bucket, in days. */
export const AGING_BUCKETS = [
  { from: 1, to: 3 },
  { from: 4, to: 7 },
  { from: 8, to: 30 },
  { from: 31, to: Infinity },
] as const;

export interface OverdueAging {
  counts: number[];
  total: number;
  oldestDays: number | null;
}

export function overdueAging(items: readonly TodoItem[], today: string): OverdueAging {
  const counts = AGING_BUCKETS.map(() => 0);
  let oldestDays: number | null = null;
  for (const item of items) {
    const due = dueDateOf(item);
    if (!isOpenTask(item) || due === null || due >= today) continue;
    const age = daysBetween(due, today);
    counts[AGING_BUCKETS.findIndex((bucket) => age <= bucket.to)]!++;
    oldestDays = Math.max(oldestDays ?? 0, age);
  }
  return { counts, total: counts.reduce((a, b) => a + b, 0), oldestDays };
}

export const OTHER_LISTS = "__other__";
const SHOWN_LISTS = 5;

/** Up to five lists by count, then the rest as "other", then the tasks of no list. */
export function listDistribution(done: readonly Completion[], names: ReadonlyMap<string, string>): ListCount[] {
  const counts = countByList(done, names);
  const real = counts.filter((entry) => entry.key !== NO_LIST).sort(byCountThenName);
  const entries = real.slice(0, SHOWN_LISTS);
  const other = real.slice(SHOWN_LISTS).reduce((sum, entry) => sum + entry.count, 0);
  if (other > 0) entries.push({ key: OTHER_LISTS, count: other });
  const none = counts.find((entry) => entry.key === NO_LIST);
  if (none) entries.push(none);
  return entries;
}

export type PriorityKey = Priority | "none";
export const PRIORITY_KEYS: readonly PriorityKey[] = ["high", "medium", "low", "lowest", "none"];

export function priorityDistribution(done: readonly Completion[]): { key: PriorityKey; count: number }[] {
  const counts = new Map<PriorityKey, number>(PRIORITY_KEYS.map((key) => [key, 0]));
  for (const { item } of done) {
    const key: PriorityKey = item.priority && counts.has(item.priority) ? item.priority : "none";
    counts.set(key, counts.get(key)! + 1);
  }
  return PRIORITY_KEYS.map((key) => ({ key, count: counts.get(key)! }));
}
