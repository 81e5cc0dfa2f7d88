// The wide layout's quick filters: today (with what is overdue), tomorrow and the next seven days.
import { addDays, dateOnly, formatLocalDate } from "../dates";
import { isForToday, isOverdue, type TodoItem } from "../todo-items";

export type QuickFilter = "today" | "tomorrow" | "next7";

export const QUICK_FILTERS: readonly { id: QuickFilter; labelKey: string; icon: "sun" | "sunrise" | "calendar-range" }[] = [
  { id: "today", labelKey: "todo.quick.today", icon: "sun" },
  { id: "tomorrow", labelKey: "todo.quick.tomorrow", icon: "sunrise" },
  { id: "next7", labelKey: "todo.quick.next7", icon: "calendar-range" },
];

const datesOf = (item: TodoItem) => [item.due, item.scheduled].filter((d): d is string => d !== undefined).map(dateOnly);

export function matchesQuickFilter(item: TodoItem, quick: QuickFilter, now: Date): boolean {
  if (item.text === "" || item.checked || item.cancelled !== undefined) return false;
  const today = formatLocalDate(now);
  switch (quick) {
    case "today":
      return isOverdue(item.due, now) || isForToday(item, now);
    case "tomorrow":
      return datesOf(item).includes(addDays(today, 1));
    case "next7": {
      const last = addDays(today, 6);
      return !isOverdue(item.due, now) && datesOf(item).some((d) => d >= today && d <= last);
    }
  }
}

export const quickFilterCount = (items: readonly TodoItem[], quick: QuickFilter, now: Date): number =>
  items.reduce((n, item) => (matchesQuickFilter(item, quick, now) ? n + 1 : n), 0);

/** The default date of a new task under the quick filter: tomorrow for "tomorrow", else today. */
export function quickFilterDate(quick: QuickFilter | null, now: Date): string | undefined {
  if (!quick) return undefined;
  const today = formatLocalDate(now);
  return quick === "tomorrow" ? addDays(today, 1) : today;
}
