// The reminders handed to the system: every future reminder of the open tasks, earliest first, at
// most as many as the plugin keeps; and the page's own check for a reminder that has just fallen due.
import type { ReminderRequest } from "../../frame/native";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { parseReminderTime, reminderMs } from "./reminder-time";

export const SCHEDULE_LIMIT = 64;
/** How long after its time a reminder still shows its card. */
export const DUE_WINDOW_MS = 300_000;

export interface ScheduleEntry {
  id: string;
  taskKey: string;
  reminder: string;
  atMs: number;
  item: TodoItem;
}

/** The open tasks' future reminders: sorted by time then id, duplicates dropped, the earliest 64 kept. */
export function buildReminderSchedule(items: readonly TodoItem[], nowMs: number): ScheduleEntry[] {
  const entries: ScheduleEntry[] = [];
  for (const item of items) {
    const reminder = item.reminder;
    if (!reminder || item.checked || item.cancelled || item.text.trim() === "") continue;
    const atMs = parseReminderTime(reminder);
    if (atMs === null || atMs <= nowMs) continue;
    const taskKey = taskKeyOf(item);
    entries.push({ id: `${taskKey}@${reminder}`, taskKey, reminder, atMs, item });
  }
  entries.sort((a, b) => a.atMs - b.atMs || a.id.localeCompare(b.id));
  const seen = new Set<string>();
  const kept: ScheduleEntry[] = [];
  for (const entry of entries) {
    if (seen.has(entry.id)) continue;
    seen.add(entry.id);
    kept.push(entry);
    if (kept.length === SCHEDULE_LIMIT) break;
  }
  return kept;
}

export const scheduleSignature = (entries: readonly ScheduleEntry[]): string => entries.map((e) => e.id).join("|");

/** What the plugin is handed: the task's text as title, its list's name (else the fallback) as body. */
export function reminderRequests(
  entries: readonly ScheduleEntry[],
  lists: readonly { uid: string; name: string }[],
  bodyFallback: string,
): ReminderRequest[] {
  const names = new Map(lists.map((list) => [list.uid, list.name]));
  return entries.map(({ id, taskKey, reminder, atMs, item }) => ({
    id,
    taskKey,
    reminder,
    title: item.text,
    body: (item.listUid && names.get(item.listUid)) || bodyFallback,
    atMs,
  }));
}

/** The key under which a task's reminder card shows once per page visit. */
export const reminderCardKey = (item: TodoItem): string => `${taskKeyOf(item)}:${item.reminder ?? ""}`;

/** The open task whose reminder fell due within the last five minutes and has shown no card yet, earliest first. */
export function findDueReminder(items: readonly TodoItem[], shown: ReadonlySet<string>, nowMs: number): TodoItem | null {
  let found: TodoItem | null = null;
  let foundAt = Infinity;
  for (const item of items) {
    if (item.checked || !item.reminder || shown.has(reminderCardKey(item))) continue;
    const t = reminderMs(item.reminder);
    if (t === null || t > nowMs || nowMs - t > DUE_WINDOW_MS) continue;
    if (t < foundAt) {
      found = item;
      foundAt = t;
    }
  }
  return found;
}
