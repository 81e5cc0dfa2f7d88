// The to-do page's reminders: the hand-over to the system, the card of a reminder that fell due
// (from the plugin's "fired" events, the page's own check every 30 s, or a link's `reminder`
// parameter), and a tapped notification opening its task's detail.
import { useCallback, useEffect, useRef, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import type { PendingReminderEvent } from "../../frame/native";
import { showToast, t } from "../../kit";
import { setTaskReminder } from "../task-write";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { ReminderCard } from "./ReminderCard";
import { snoozedReminder } from "./reminder-time";
import { findDueReminder, reminderCardKey } from "./schedule";
import * as todoReminders from "./todo-reminders";
import type { ReminderAccess } from "./use-reminder-access";
import { useReminderScheduling } from "./use-reminder-scheduling";

export const DUE_CHECK_MS = 30_000;
const SNOOZE_MINUTES = 10;
/** The `reminder` parameter: a memo's uid, a colon and a task index. */
const LINK = /^(.+):(\d+)$/;

export interface PageReminderInput {
  access: ReminderAccess;
  items: readonly TodoItem[];
  loading: boolean;
  isError: boolean;
  lists: readonly { uid: string; name: string }[];
  /** Completes a task through the page's completion path (its timer ended first). */
  complete(item: TodoItem, checked: boolean): void;
  writeContent(item: TodoItem, content: string): void;
  patchTransient(item: TodoItem, fields: { reminder: string }): void;
  /** Selects a task and opens its detail. */
  openDetail(item: TodoItem): void;
  now?: () => number;
}

export function usePageReminders(input: PageReminderInput) {
  const { items, loading, isError, now = Date.now } = input;
  const ready = !loading && !isError;
  const navigate = useNavigate();
  const location = useLocation();
  const [card, setCard] = useState<TodoItem | null>(null);
  const shown = useRef(new Set<string>());
  const [fired, setFired] = useState<PendingReminderEvent[]>(todoReminders.takeQueuedFiredReminders);
  const [tapped, setTapped] = useState<string | null>(todoReminders.takeTappedReminder);
  const linkDone = useRef(false);
  const latest = useRef(input);
  latest.current = input;

  const onFired = useCallback((event: PendingReminderEvent) => setFired((queue) => [...queue, event]), []);
  const onTapped = useCallback((event: PendingReminderEvent) => setTapped(event.taskKey), []);
  const nativeScheduled = useReminderScheduling({
    access: input.access,
    items,
    loading,
    isError,
    lists: input.lists,
    bodyFallback: t("todo.notification.body-fallback"),
    onFired,
    onTapped,
    now,
  });

  const showOnce = useCallback((item: TodoItem) => {
    const key = reminderCardKey(item);
    if (shown.current.has(key)) return;
    shown.current.add(key);
    setCard(item);
  }, []);

  useEffect(() => {
    if (!ready || fired.length === 0) return;
    for (const event of fired) {
      const item = items.find((candidate) => taskKeyOf(candidate) === event.taskKey);
      if (item && !item.checked) showOnce(item);
    }
    setFired([]);
  }, [ready, fired, items, showOnce]);

  useEffect(() => {
    if (!ready || tapped === null) return;
    setTapped(null);
    const item = items.find((candidate) => taskKeyOf(candidate) === tapped);
    if (item) latest.current.openDetail(item);
  }, [ready, tapped, items]);

  useEffect(() => {
    if (nativeScheduled || !ready || card) return;
    const check = () => {
      const due = findDueReminder(latest.current.items, shown.current, now());
      if (due) showOnce(due);
    };
    check();
    const timer = setInterval(check, DUE_CHECK_MS);
    return () => clearInterval(timer);
  }, [nativeScheduled, ready, card, now, showOnce]);

  useEffect(() => {
    if (!ready || linkDone.current) return;
    const search = new URLSearchParams(location.search);
    const link = search.get("reminder");
    if (link === null) return;
    linkDone.current = true;
    const [, uid, index] = LINK.exec(link) ?? [];
    const item = items.find((i) => i.transientId === undefined && i.memoUid === uid && i.taskIndex === Number(index));
    if (item) setCard(item);
    search.delete("reminder");
    const text = search.toString();
    void navigate({ pathname: location.pathname, search: text ? `?${text}` : "", hash: location.hash }, { replace: true });
  }, [ready, items, location, navigate]);

  const close = () => setCard(null);
  const cardElement = card && (
    <ReminderCard
      key={reminderCardKey(card)}
      item={card}
      onDismiss={close}
      onComplete={(item) => {
        close();
        latest.current.complete(item, true);
      }}
      onSnooze={(item) => {
        close();
        if (!item.reminder) return;
        const value = snoozedReminder(item.reminder, SNOOZE_MINUTES, now());
        showToast(t("todo.reminder.snooze-toast"));
        if (item.transientId !== undefined) latest.current.patchTransient(item, { reminder: value });
        else latest.current.writeContent(item, setTaskReminder(item.sourceContent, item.taskIndex, value));
      }}
    />
  );
  return { card: cardElement };
}
