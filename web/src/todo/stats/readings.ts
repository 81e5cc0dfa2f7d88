// What the statistics read off one task: open or not, its completion and due days, its list and
// the weekday of a day.
import { parseStrictDate, weekdayOf } from "../dates";
import type { TodoItem } from "../todo-items";

/** The key of tasks that belong to no loaded list. */
export const NO_LIST = "none";

export interface StatsList {
  uid: string;
  name: string;
}

export const isOpenTask = (item: TodoItem): boolean => item.text !== "" && !item.checked && item.cancelled === undefined;

/** The first ten characters of a text when they are a real date. */
const dayOf = (text: string | undefined): string | null => {
  const day = text?.slice(0, 10);
  return day && parseStrictDate(day) ? day : null;
};

/** The ✅ day of a completed task, or null. */
export const completionDateOf = (item: TodoItem): string | null =>
  item.checked && item.cancelled === undefined && item.text !== "" && item.done ? dayOf(item.done) : null;

export const dueDateOf = (item: TodoItem): string | null => dayOf(item.due);

/** The item's list uid when that list is loaded, else the key of no list. */
export const listKeyOf = (item: TodoItem, lists: ReadonlyMap<string, string>): string =>
  item.listUid !== undefined && lists.has(item.listUid) ? item.listUid : NO_LIST;

/** Monday 0 … Sunday 6. */
export const weekdayIndexOf = (day: string): number => (weekdayOf(day) + 6) % 7;
