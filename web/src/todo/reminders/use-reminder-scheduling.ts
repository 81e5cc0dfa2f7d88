// The to-do page's hand-over of its reminders to the system: the whole schedule sent again whenever
// the set of reminders changes (an empty set cancels everything), asking for the permission when it
// is undecided; and, while notifications are granted, the plugin's events collected every 3 s.
import { useEffect, useRef } from "react";
import type { PendingReminderEvent } from "../../frame/native";
import type { TodoItem } from "../todo-items";
import { buildReminderSchedule, reminderRequests, scheduleSignature } from "./schedule";
import * as todoReminders from "./todo-reminders";
import type { ReminderAccess } from "./use-reminder-access";

export const EVENT_POLL_MS = 3000;

export interface ReminderSchedulingInput {
  /** The page's permission and capabilities, read once (`useReminderAccess`). */
  access: ReminderAccess;
  items: readonly TodoItem[];
  loading: boolean;
  isError: boolean;
  lists: readonly { uid: string; name: string }[];
  bodyFallback: string;
  onFired(event: PendingReminderEvent): void;
  onTapped(event: PendingReminderEvent): void;
  /** The clock (tests give their own). */
  now?: () => number;
}

const stops = (permission: string | undefined) => permission === "denied" || permission === "unsupported";

/** Returns true when the platform's notifications alone do the reminding. */
export function useReminderScheduling(input: ReminderSchedulingInput): boolean {
  const { items, loading, isError } = input;
  const { capabilities, permission, setPermission } = input.access;
  const latest = useRef(input);
  latest.current = input;
  const signature = useRef<string | null>(null);
  const permissionRef = useRef(permission);
  permissionRef.current = permission;
  const mounted = useRef(true);
  const supported = capabilities?.supportsSystemNotifications === true;
  const ready = !loading && !isError;

  useEffect(() => {
    mounted.current = true;
    return () => void (mounted.current = false);
  }, []);

  useEffect(() => {
    if (!supported || !ready) return;
    const { lists, bodyFallback, now = Date.now } = latest.current;
    const entries = buildReminderSchedule(items, now());
    const next = scheduleSignature(entries);
    if (next === signature.current) return;
    signature.current = next;
    if (entries.length === 0) return void todoReminders.cancelAllReminders();
    if (stops(permission)) return;
    const requests = reminderRequests(entries, lists, bodyFallback);
    // Not cancelled by a later run: that one finds the same signature and sends nothing itself.
    void (async () => {
      let p: string | null | undefined = permissionRef.current;
      if (p !== "granted") p = await todoReminders.reminderPermissionState();
      if (p !== "granted") p = await todoReminders.requestReminderPermissionOnce();
      if (p !== null && mounted.current) setPermission(p);
      if (p === "granted") await todoReminders.syncReminders(requests);
    })();
  }, [supported, ready, items, permission, setPermission]);

  useEffect(() => {
    if (!supported || permission !== "granted") return;
    let live = true;
    const poll = async () => {
      const { fired, tapped } = await todoReminders.takePendingReminderEvents();
      if (!live) return;
      fired.forEach((event) => latest.current.onFired(event));
      tapped.forEach((event) => latest.current.onTapped(event));
    };
    void poll();
    const timer = setInterval(() => void poll(), EVENT_POLL_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [supported, permission]);

  return supported && permission === "granted" && capabilities?.platform !== "desktop" && ready;
}
