// The reminders plugin. Every failure reads as its neutral answer.
import { invoke } from "./bridge";

export interface ReminderRequest {
  id: string;
  taskKey: string;
  reminder: string;
  title: string;
  body: string;
  atMs: number;
}
export interface PendingReminderEvent {
  id: string;
  taskKey: string;
  reminder: string;
}
export type ReminderPermission = "granted" | "denied" | "not_determined";

const call = <T>(cmd: string, args?: object) => invoke<T>(`plugin:quilvane-reminders|${cmd}`, args);

async function neutral<T>(work: Promise<T>, fallback: T): Promise<T> {
  try {
    return (await work) ?? fallback;
  } catch {
    return fallback;
  }
}

export const reminderCapabilities = () => neutral(call<Record<string, unknown>>("capabilities"), {});
export const syncReminders = (requests: ReminderRequest[]) => call<null>("sync_reminders", { requests });
export const cancelAllReminders = () => call<null>("cancel_all");
export const reminderPermissionState = () => neutral(call<ReminderPermission>("permission_state"), "not_determined" as ReminderPermission);
export const requestReminderPermission = () =>
  neutral(call<ReminderPermission>("request_permission"), "not_determined" as ReminderPermission);
export const openReminderSettings = () => call<null>("open_settings");
export const takePendingReminderEvents = () => neutral(call<PendingReminderEvent[]>("take_pending_events"), []);
