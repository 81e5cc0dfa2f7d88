// Reminder presets: a reminder chosen relative to the task's date (on time, or 5 minutes to 2 days
// before), written as local "YYYY-MM-DD HH:MM", and a stored value read back to the preset it came from.
import { dateOnly, formatLocalDate, parseLocalDate, splitDateTime } from "../../dates";

export type ReminderPresetId = "on-time" | "before-5m" | "before-30m" | "before-1h" | "before-1d" | "before-2d";

export interface ReminderPreset {
  id: ReminderPresetId;
  minutes: number;
  labelKey: string;
}

export const REMINDER_PRESETS: readonly ReminderPreset[] = [
  { id: "on-time", minutes: 0, labelKey: "todo.detail.reminder-on-time" },
  { id: "before-5m", minutes: 5, labelKey: "todo.detail.reminder-before-5m" },
  { id: "before-30m", minutes: 30, labelKey: "todo.detail.reminder-before-30m" },
  { id: "before-1h", minutes: 60, labelKey: "todo.detail.reminder-before-1h" },
  { id: "before-1d", minutes: 1440, labelKey: "todo.detail.reminder-before-1d" },
  { id: "before-2d", minutes: 2880, labelKey: "todo.detail.reminder-before-2d" },
];

const DEFAULT_TIME = "09:00";
const pad2 = (n: number) => String(n).padStart(2, "0");

/** The local date and time a preset counts back from: the due value, else the planned one; 09:00 for a value without a time. */
export function reminderBase(due: string | undefined, scheduled: string | undefined): Date | null {
  const value = due ? due : scheduled;
  if (!value) return null;
  const { date, time } = splitDateTime(value);
  const day = parseLocalDate(date);
  if (!day) return null;
  const [hour, minute] = (time || DEFAULT_TIME).split(":").map(Number);
  if (!Number.isFinite(hour) || !Number.isFinite(minute)) return null;
  return new Date(day.getFullYear(), day.getMonth(), day.getDate(), hour, minute);
}

/** The instant of a preset: the base minus its minutes. */
export const presetInstant = (base: Date, preset: ReminderPreset): Date => new Date(base.getTime() - preset.minutes * 60_000);

/** The preset's reminder value, "YYYY-MM-DD HH:MM" in local time. */
export function presetReminder(base: Date, preset: ReminderPreset): string {
  const at = presetInstant(base, preset);
  return `${formatLocalDate(at)} ${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
}

/** The first preset whose value equals the stored one exactly, or null. */
export function matchReminderPreset(value: string | undefined, base: Date | null): ReminderPreset | null {
  if (!value || !base) return null;
  return REMINDER_PRESETS.find((preset) => presetReminder(base, preset) === value) ?? null;
}

/** Whether a reminder fires before the due value (null without one): whole texts when the due value has a time, else dates. */
export function remindsBeforeDue(reminder: string, due: string | undefined): boolean | null {
  if (!due) return null;
  return due.includes(" ") ? reminder <= due : dateOnly(reminder) <= dateOnly(due);
}
