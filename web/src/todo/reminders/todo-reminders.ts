// The to-do pages' side of the reminders plugin: nothing is called outside the shell or in a
// browser, and no call ever fails towards its caller. Also the hand-overs that outlive a page: the
// one-time permission request flag, a tapped reminder's task key, and fired events waiting for the page.
import * as plugin from "../../frame/native";
import type { PendingReminderEvent, PendingReminderEvents, ReminderRequest } from "../../frame/native";
import { currentPlatform, type ClientPlatform } from "../../frame/platform";
import { readStored, removeStored, writeStored } from "../../kit";

export interface ReminderCapabilities {
  platform: ClientPlatform;
  supportsSystemNotifications: boolean;
  canScheduleExact: boolean;
}

const ASKED_KEY = "quilvane.todo.reminder-permission-asked.v1";
const TAP_KEY = "quilvane.todo.reminder-tap.v1";
const session = () => sessionStorage;

/** True when the plugin may be called at all. */
const reachable = () => plugin.hasBridge() && currentPlatform() !== "web";

export async function getReminderCapabilities(): Promise<ReminderCapabilities> {
  const platform = currentPlatform();
  const none = { platform, supportsSystemNotifications: false, canScheduleExact: false };
  if (!reachable()) return none;
  const answer = await plugin.reminderCapabilities();
  return {
    platform,
    supportsSystemNotifications: answer.supportsSystemNotifications === true,
    canScheduleExact: answer.canScheduleExact === true,
  };
}

export async function syncReminders(requests: ReminderRequest[]): Promise<void> {
  if (reachable()) await plugin.syncReminders(requests);
}

export async function cancelAllReminders(): Promise<void> {
  if (reachable()) await plugin.cancelAllReminders();
}

export async function openReminderSettings(): Promise<void> {
  if (reachable()) await plugin.openReminderSettings();
}

export const reminderPermissionState = async (): Promise<string> => (reachable() ? plugin.reminderPermissionState() : "unsupported");

/** Asks for the permission once per device; null when it was asked before. */
export async function requestReminderPermissionOnce(): Promise<string | null> {
  if (!reachable()) return "unsupported";
  if (readStored(ASKED_KEY) === "1") return null;
  const answer = await plugin.requestReminderPermission();
  if (answer !== "unsupported") writeStored(ASKED_KEY, "1");
  return answer;
}

export const takePendingReminderEvents = async (): Promise<PendingReminderEvents> =>
  reachable() ? plugin.takePendingReminderEvents() : { fired: [], tapped: [] };

export const rememberTappedReminder = (taskKey: string): void => writeStored(TAP_KEY, taskKey, session);

export function takeTappedReminder(): string | null {
  const key = readStored(TAP_KEY, session);
  removeStored(TAP_KEY, session);
  return key;
}

let queued: PendingReminderEvent[] = [];

export function queueFiredReminders(events: readonly PendingReminderEvent[]): void {
  if (events.length > 0) queued = [...queued, ...events];
}

export function takeQueuedFiredReminders(): PendingReminderEvent[] {
  const events = queued;
  queued = [];
  return events;
}
