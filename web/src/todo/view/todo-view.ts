// What the to-do page lists: the items arranged into headed groups and a tail of closed tasks, for the
// wide and narrow layouts, a selected day or a quick filter, then ordered by the sort choice.
import { addDays, dateOnly, formatLocalDate } from "../dates";
import { isForToday, isOverdue, type TodoItem } from "../todo-items";
import { matchesQuickFilter, type QuickFilter } from "./quick-filters";
import {
  byClosedDateDesc,
  closedDateOf,
  priorityRank,
  sortByPriorityThenDate,
  sortBySortDate,
  taskGroupOf,
  taskSortDate,
  type TodoGroupKey,
} from "./task-groups";

export type TodoTier = "wide" | "narrow";
export type TodoSort = "default" | "date" | "priority" | "title";
export const TODO_SORTS: readonly TodoSort[] = ["default", "date", "priority", "title"];

export interface TodoGroup {
  key: TodoGroupKey | "todo" | "tomorrow" | "day" | "done";
  /** The heading's text key; null with `titleDate`, or for the headless merged list. */
  titleKey: string | null;
  titleDate?: string;
  items: TodoItem[];
  doneItems: TodoItem[];
  count: number;
  collapsible: boolean;
}

export interface DoneTail {
  titleKey: "todo.group.done";
  items: TodoItem[];
  total: number;
  hasMore: boolean;
}

export interface TodoView {
  groups: TodoGroup[];
  doneTail: DoneTail | null;
  isEmpty: boolean;
}

const TITLES = {
  overdue: "todo.group.overdue",
  today: "todo.group.today",
  todayCompact: "todo.group.today-compact",
  upcoming: "todo.group.upcoming",
  todo: "todo.group.todo",
  tomorrow: "todo.day-tomorrow",
} as const;

function group(key: TodoGroup["key"], titleKey: string | null, items: TodoItem[], tier: TodoTier, doneItems: TodoItem[] = []): TodoGroup {
  return { key, titleKey, items, doneItems, count: items.length, collapsible: tier === "narrow" };
}

function view(groups: TodoGroup[], doneTail: DoneTail | null): TodoView {
  const kept = groups.filter((g) => g.items.length > 0 || g.doneItems.length > 0);
  return { groups: kept, doneTail, isEmpty: kept.length === 0 && !doneTail?.items.length };
}

function tail(items: TodoItem[], limit: number): DoneTail {
  const sorted = items.sort(byClosedDateDesc);
  return { titleKey: "todo.group.done", items: sorted.slice(0, limit), total: sorted.length, hasMore: sorted.length > limit };
}

/** The open items by group, and the tasks completed today by group (dropped ones are not). */
function bucketed(items: readonly TodoItem[], now: Date) {
  const today = formatLocalDate(now);
  const open: Record<TodoGroupKey, TodoItem[]> = { overdue: [], today: [], upcoming: [], someday: [], notStarted: [] };
  const doneToday: Record<TodoGroupKey, TodoItem[]> = { overdue: [], today: [], upcoming: [], someday: [], notStarted: [] };
  for (const item of items) {
    if (!item.checked) open[taskGroupOf(item, now)].push(item);
    else if (item.done !== undefined && dateOnly(item.done) === today) doneToday[taskGroupOf(item, now)].push(item);
  }
  return { open, doneToday };
}

function quickView(items: readonly TodoItem[], quick: QuickFilter, now: Date, tier: TodoTier): TodoView {
  const matches = items.filter((item) => matchesQuickFilter(item, quick, now));
  const split = (test: (item: TodoItem) => boolean) => [matches.filter(test), matches.filter((item) => !test(item))] as const;
  if (quick === "tomorrow") return view([group("tomorrow", TITLES.tomorrow, sortByPriorityThenDate(matches), tier)], null);
  if (quick === "today") {
    const [overdue, rest] = split((item) => isOverdue(item.due, now));
    return view(
      [group("overdue", TITLES.overdue, sortBySortDate(overdue), tier), group("today", TITLES.today, sortByPriorityThenDate(rest), tier)],
      null,
    );
  }
  const [today, rest] = split((item) => isForToday(item, now));
  return view(
    [
      group("today", TITLES.today, sortByPriorityThenDate(today), tier),
      group("upcoming", TITLES.upcoming, sortByPriorityThenDate(rest), tier),
    ],
    null,
  );
}

const onDay = (item: TodoItem, day: string, fields: readonly ("due" | "scheduled" | "start" | "done")[]) =>
  fields.some((field) => item[field] !== undefined && dateOnly(item[field]) === day);

function dayView(items: readonly TodoItem[], day: string, now: Date, tier: TodoTier): TodoView {
  const titleKey = day === formatLocalDate(now) ? TITLES.today : null;
  const titled = (g: TodoGroup): TodoGroup => (titleKey ? g : { ...g, titleDate: day });
  if (tier === "wide") {
    const open = items.filter((item) => !item.checked && onDay(item, day, ["due", "scheduled"]));
    return view([titled(group("day", titleKey, sortByPriorityThenDate(open), tier))], null);
  }
  const open = items.filter((item) => !item.checked && onDay(item, day, ["due", "scheduled", "start"]));
  const closed = items.filter((item) => item.checked && onDay(item, day, ["due", "scheduled", "start", "done"]));
  const g = titled(group("day", titleKey, open, tier, closed));
  return view([{ ...g, count: open.length + closed.length }], null);
}

export function buildTodoView(
  mode: "all" | "day",
  all: readonly TodoItem[],
  now: Date,
  tier: TodoTier,
  day: string | null,
  quick: QuickFilter | null,
  doneLimit = 6,
): TodoView {
  const items = all.filter((item) => item.text !== "");
  if (mode === "day" && day) return dayView(items, day, now, tier);
  if (quick && tier === "wide") return quickView(items, quick, now, tier);
  const { open, doneToday } = bucketed(items, now);
  const closed = items.filter((item) => item.checked);
  if (tier === "wide") {
    return view(
      [
        group("overdue", TITLES.overdue, sortBySortDate(open.overdue), tier),
        group("today", TITLES.todayCompact, sortByPriorityThenDate(open.today), tier),
        group("upcoming", TITLES.upcoming, sortByPriorityThenDate(open.upcoming), tier),
        group("todo", TITLES.todo, sortByPriorityThenDate([...open.someday, ...open.notStarted]), tier),
      ],
      tail(closed, doneLimit),
    );
  }
  const today = formatLocalDate(now);
  const weekAgo = addDays(today, -6);
  const recent = closed.filter((item) => {
    const date = dateOnly(closedDateOf(item));
    return date >= weekAgo && date < today;
  });
  return view(
    [
      group("today", TITLES.today, [...sortBySortDate(open.overdue), ...sortByPriorityThenDate(open.today)], tier, [
        ...doneToday.overdue,
        ...doneToday.today,
      ]),
      group("todo", TITLES.todo, sortByPriorityThenDate([...open.upcoming, ...open.someday, ...open.notStarted]), tier, [
        ...doneToday.upcoming,
        ...doneToday.someday,
        ...doneToday.notStarted,
      ]),
    ],
    tail(recent, recent.length),
  );
}

/** Equal dates tie; a dated item precedes an undated one; else text order. */
export function compareSortDates(a: string, b: string): -1 | 0 | 1 {
  if (a === b) return 0;
  if (a === "") return 1;
  if (b === "") return -1;
  return a < b ? -1 : 1;
}

const byDate = (a: TodoItem, b: TodoItem) => compareSortDates(taskSortDate(a), taskSortDate(b));
const titleCollator = new Intl.Collator("zh");

const COMPARATORS: Readonly<Record<Exclude<TodoSort, "default">, (a: TodoItem, b: TodoItem) => number>> = {
  priority: (a, b) => priorityRank(a.priority) - priorityRank(b.priority) || byDate(a, b),
  date: byDate,
  title: (a, b) => titleCollator.compare(a.text, b.text),
};

export function sortTasks(items: readonly TodoItem[], sort: TodoSort): TodoItem[] {
  return sort === "default" ? sortByPriorityThenDate(items) : [...items].sort(COMPARATORS[sort]);
}

/**
 * The view in the sort choice's order. "Default" keeps the groups' own orders; another choice sorts a
 * single group, or merges two or more groups into one headless list.
 */
export function applySort(todoView: TodoView, sort: TodoSort): TodoView {
  if (sort === "default" || todoView.groups.length === 0) return todoView;
  if (todoView.groups.length === 1) {
    const [only] = todoView.groups;
    return { ...todoView, groups: [{ ...only!, items: sortTasks(only!.items, sort) }] };
  }
  const items = sortTasks(
    todoView.groups.flatMap((g) => g.items),
    sort,
  );
  const first = todoView.groups[0]!;
  return { ...todoView, groups: [{ ...first, titleKey: null, titleDate: undefined, items, doneItems: [], count: items.length }] };
}
