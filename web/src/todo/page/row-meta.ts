// The texts of a task row's meta line: its date label and the title of its memo.
import { dateOnly, splitDateTime } from "../dates";
import { shortDayLabel } from "../day-labels";
import type { TodoItem } from "../todo-items";

type T = (key: string) => string;

/** A day label with the time when the value has one. */
function dayWithTime(value: string, now: Date, t: T): string {
  const { time } = splitDateTime(value);
  const day = shortDayLabel(dateOnly(value), now, t);
  return time ? `${day} ${time}` : day;
}

/** The reminder's day and time, else the first of planned, due and start, else "". */
export function rowDateLabel(item: TodoItem, now: Date, t: T): string {
  const value = item.reminder ?? item.scheduled ?? item.due ?? item.start;
  return value ? dayWithTime(value, now, t) : "";
}

/** The field the row's date comes from: the earlier of due and planned (due on a tie), else due, planned or start; due without dates. */
export function rowDateField(item: TodoItem): "due" | "scheduled" | "start" {
  if (item.due !== undefined && item.scheduled !== undefined) return item.scheduled < item.due ? "scheduled" : "due";
  if (item.due !== undefined) return "due";
  if (item.scheduled !== undefined) return "scheduled";
  if (item.start !== undefined) return "start";
  return "due";
}
