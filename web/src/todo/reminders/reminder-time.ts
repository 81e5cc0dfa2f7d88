// Reminder values: local wall-clock texts "YYYY-MM-DD HH:MM". The strict reader decides what goes to
// the system's scheduler; the lenient one what the page itself shows as due, and what a snooze counts from.
import { parseLocalDate } from "../dates";

const STRICT_TIME = /^(\d{2}):(\d{2})$/;
const pad2 = (n: number) => String(n).padStart(2, "0");

function at(date: string, hour: number, minute: number): number | null {
  const day = parseLocalDate(date);
  if (!day) return null;
  day.setHours(hour, minute, 0, 0);
  return day.getTime();
}

/** The date and the word after the first blank (what follows a second blank is ignored). */
function parts(value: string): { date: string; time: string | null } {
  const [date, time] = value.split(" ");
  return { date: date!, time: time ?? null };
}

/** Epoch milliseconds of a reminder the system can be handed, or null. */
export function parseReminderTime(value: string): number | null {
  const { date, time } = parts(value);
  const m = time === null ? null : STRICT_TIME.exec(time);
  if (!m) return null;
  const hour = Number(m[1]);
  const minute = Number(m[2]);
  return hour > 23 || minute > 59 ? null : at(date, hour, minute);
}

/** Epoch milliseconds of any readable reminder: no time is midnight, "25:00" rolls into the next day. */
export function reminderMs(value: string): number | null {
  const { date, time } = parts(value);
  const [hourText, minuteText = ""] = (time ?? "00:00").split(":");
  const hour = hourText === "" ? NaN : Number(hourText);
  const minute = minuteText === "" ? NaN : Number(minuteText);
  return Number.isFinite(hour) && Number.isFinite(minute) ? at(date, hour, minute) : null;
}

/** A local time written as a reminder value. */
export function formatReminderValue(ms: number): string {
  const d = new Date(ms);
  return `${String(d.getFullYear()).padStart(4, "0")}-${pad2(d.getMonth() + 1)}-${pad2(d.getDate())} ${pad2(d.getHours())}:${pad2(d.getMinutes())}`;
}

/** The reminder moved `minutes` later than its own time (than `nowMs` when it does not read). */
export function snoozedReminder(value: string, minutes: number, nowMs: number): string {
  return formatReminderValue((reminderMs(value) ?? nowMs) + minutes * 60_000);
}
