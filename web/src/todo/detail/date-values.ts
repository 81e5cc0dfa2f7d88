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
