// The reminders plugin. No call ever rejects towards its caller: every failure reads as its neutral
// answer (an empty object, "not_determined", no events), and a failed hand-over, cancel or settings
// opening is dropped without a retry.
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
export interface PendingReminderEvents {
  fired: PendingReminderEvent[];
  tapped: PendingReminderEvent[];
}
/** "granted", "denied", "not_determined", "unsupported", or whatever else the plugin answers. */
export type ReminderPermission = string;

const call = <T>(cmd: string, args?: object) => invoke<T>(`plugin:quilvane-reminders|${cmd}`, args);

async function neutral<T>(work: () => Promise<T>, fallback: T): Promise<T> {
  try {
    return (await work()) ?? fallback;
  } catch {
    return fallback;
  }
}

const list = (value: unknown): PendingReminderEvent[] => (Array.isArray(value) ? (value as PendingReminderEvent[]) : []);
const permission = (value: unknown): ReminderPermission => (typeof value === "string" ? value : "not_determined");

export const reminderCapabilities = () => neutral(() => call<Record<string, unknown>>("capabilities"), {});
export const syncReminders = (requests: ReminderRequest[]) => neutral(() => call<null>("sync_reminders", { requests }), null);
export const cancelAllReminders = () => neutral(() => call<null>("cancel_all"), null);
export const reminderPermissionState = async () => permission(await neutral(() => call<unknown>("permission_state"), null));
export const requestReminderPermission = async () => permission(await neutral(() => call<unknown>("request_permission"), null));
export const openReminderSettings = () => neutral(() => call<null>("open_settings"), null);
export async function takePendingReminderEvents(): Promise<PendingReminderEvents> {
  const answer = await neutral(() => call<Partial<Record<keyof PendingReminderEvents, unknown>>>("take_pending_events"), {});
  return { fired: list(answer.fired), tapped: list(answer.tapped) };
}
