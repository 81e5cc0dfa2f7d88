// The date dialog's values: each field as {date, time}, and what a confirm hands on.
import { splitDateTime } from "../dates";
import type { DateField } from "../markers";

export type FieldValue = { date: string; time: string };

const TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

/** Whether a typed time reads: empty (all day) or HH:MM. */
export const timeReads = (time: string): boolean => time === "" || TIME.test(time);

export const splitValue = (text: string | undefined): FieldValue => (text ? splitDateTime(text) : { date: "", time: "" });

/** date + " " + time, the date alone, or null without a date. */
export const joinValue = ({ date, time }: FieldValue): string | null => (date === "" ? null : time === "" ? date : `${date} ${time}`);

/** The fields whose value differs from the one given at opening. */
export function changedFields(
  fields: readonly DateField[],
  opened: Partial<Record<DateField, string>>,
  edited: Partial<Record<DateField, FieldValue>>,
): Partial<Record<DateField, string | null>> {
  const out: Partial<Record<DateField, string | null>> = {};
  for (const field of fields) {
    const value = joinValue(edited[field] ?? splitValue(opened[field]));
    if (value !== (opened[field] || null)) out[field] = value;
  }
  return out;
}

/**
 * The field's value after a day is picked: its time kept, except on the other field's day when the
 * kept time would put the due time before the planned time (or the planned time after the due
 * time); then it takes the other field's time.
 */
export function pickedDay(edited: Partial<Record<DateField, FieldValue>>, field: DateField, date: string): FieldValue {
  const time = edited[field]?.time ?? "";
  const other = field === "due" ? edited.scheduled : field === "scheduled" ? edited.due : undefined;
  if (!other || other.date !== date || other.time === "" || time === "") return { date, time };
  const crosses = field === "due" ? time < other.time : time > other.time;
  return { date, time: crosses ? other.time : time };
}
