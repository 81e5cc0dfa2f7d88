// The buckets of the to-do pages and the orders inside them: by date group, priority and sort date.
import { dateOnly, formatLocalDate } from "../dates";
import type { Priority } from "../markers";
import { isForToday, isNotStarted, isOverdue, type TodoItem } from "../todo-items";

export const TODO_GROUP_KEYS = ["overdue", "today", "upcoming", "someday", "notStarted"] as const;
export type TodoGroupKey = (typeof TODO_GROUP_KEYS)[number];

/** The first group that holds: a past due date is overdue, a planned date never is. */
export function taskGroupOf(item: TodoItem, now: Date): TodoGroupKey {
  if (isOverdue(item.due, now)) return "overdue";
  if (isForToday(item, now)) return "today";
  if (isNotStarted(item, now)) return "notStarted";
  if (item.due !== undefined || item.scheduled !== undefined) return "upcoming";
  return "someday";
}

/** The smaller of due and planned, else due, planned, start, else "". */
export function taskSortDate(item: Pick<TodoItem, "due" | "scheduled" | "start">): string {
  if (item.due !== undefined && item.scheduled !== undefined) return item.due < item.scheduled ? item.due : item.scheduled;
  return item.due ?? item.scheduled ?? item.start ?? "";
}

const RANKS: Readonly<Record<Priority, number>> = { high: 0, medium: 1, low: 3, lowest: 4 };
const NO_PRIORITY_RANK = 2;

export const priorityRank = (priority: Priority | undefined): number => (priority ? RANKS[priority] : NO_PRIORITY_RANK);

const textOrder = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);
const bySortDate = (a: TodoItem, b: TodoItem) => textOrder(taskSortDate(a), taskSortDate(b));

/** Stable: ties keep the collection's order. */
export const sortBySortDate = (items: readonly TodoItem[]): TodoItem[] => [...items].sort(bySortDate);

export const sortByPriorityThenDate = (items: readonly TodoItem[]): TodoItem[] =>
  [...items].sort((a, b) => priorityRank(a.priority) - priorityRank(b.priority) || bySortDate(a, b));

/** The day a closed task was closed: dropped, else done, else "". */
export const closedDateOf = (item: TodoItem): string => item.cancelled ?? item.done ?? "";

/** Later closing dates (dropped, else done) first. */
export const byClosedDateDesc = (a: TodoItem, b: TodoItem): number => textOrder(closedDateOf(b), closedDateOf(a));

export interface TaskBucket {
  key: TodoGroupKey;
  items: TodoItem[];
  doneItems: TodoItem[];
}

/** One bucket per group that has any: open items sorted, tasks completed today unsorted. */
export function groupTasks(items: readonly TodoItem[], now: Date): TaskBucket[] {
  const today = formatLocalDate(now);
  const open = new Map<TodoGroupKey, TodoItem[]>();
  const done = new Map<TodoGroupKey, TodoItem[]>();
  for (const item of items) {
    if (item.text === "") continue;
    const into = !item.checked ? open : item.done !== undefined && dateOnly(item.done) === today ? done : null;
    if (!into) continue;
    const key = taskGroupOf(item, now);
    const list = into.get(key);
    if (list) list.push(item);
    else into.set(key, [item]);
  }
  return TODO_GROUP_KEYS.filter((key) => open.has(key) || done.has(key)).map((key) => {
    const items = open.get(key) ?? [];
    return { key, items: key === "overdue" ? sortBySortDate(items) : sortByPriorityThenDate(items), doneItems: done.get(key) ?? [] };
  });
}
