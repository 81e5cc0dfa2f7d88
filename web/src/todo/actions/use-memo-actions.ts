// The actions on memo tasks: each computes the memo's new text with the line operations and
// writes it through the one write path; undo takes back exactly what was written.
import { useCallback, useMemo } from "react";
import { t } from "../../kit";
import { addDays, formatLocalDate, splitDateTime } from "../dates";
import type { DateField } from "../markers";
import { detachOccurrence, skipOccurrence } from "../series";
import { readTaskDetail } from "../task-detail";
import { clearRepeat, deleteTask, setTaskDue, setTaskField, toggleTaskAt, writeTaskDetail } from "../task-write";
import type { TodoItem } from "../todo-items";
import { announce, labelled } from "./announce";
import { settled, showUndo } from "./feedback";
import { rebaseChange, undoMemoChanges, writeMemoChanges, type MemoChange } from "./memo-changes";
import { useMemoStore } from "./memo-store";

export type DateChanges = Partial<Record<DateField, string | null>>;

/** The message of a date change: "Due …", "Planned for …", "Starts …" or "Clear date" per field, joined by " · ". */
export function dateChangeMessage(changes: DateChanges, text: string): string {
  const key: Record<DateField, string> = { due: "todo.action.due", scheduled: "todo.action.planned", start: "todo.action.starts" };
  const parts = (["scheduled", "start", "due"] as const)
    .filter((field) => field in changes)
    .map((field) => (changes[field] ? t(key[field], { date: changes[field] }) : t("todo.action.clear-date")));
  return labelled(parts.join(" · "), text);
}

/** The due value a week after today, keeping the due time. */
export function inAWeek(due: string | undefined, now: Date): string {
  const date = addDays(formatLocalDate(now), 7);
  const time = due ? splitDateTime(due).time : "";
  return time ? `${date} ${time}` : date;
}

export function useMemoTaskActions() {
  const store = useMemoStore();

  /**
   * Writes `after` over the item's text; answers what was written, or null after showing the
   * failure. An item that carries the detail's unsaved draft is written from the note's stored
   * text, and its undo keeps the draft: it takes back only the action.
   */
  const write = useCallback(
    async (item: TodoItem, after: string): Promise<MemoChange[] | null> => {
      const from = item.storedContent ?? item.sourceContent;
      const result = await writeMemoChanges(store, [{ memoName: item.memoName, before: from, after }]);
      if (!settled(result, item.text)) return null;
      if (item.storedContent === undefined) return result.written;
      const drafted = { memoName: item.memoName, before: from, after: item.sourceContent };
      return result.written.map((change) => ({ ...change, before: rebaseChange(drafted, change.before) ?? change.before }));
    },
    [store],
  );
  const undo = useCallback(
    (item: TodoItem, written: MemoChange[]) => void undoMemoChanges(store, written).then((result) => settled(result, item.text)),
    [store],
  );
  /** Writes, then offers the undo under `message`. */
  const writeWithUndo = useCallback(
    async (item: TodoItem, after: string, message: string) => {
      const written = await write(item, after);
      if (written) showUndo(message, () => undo(item, written));
      return written;
    },
    [write, undo],
  );

  return useMemo(
    () => ({
      write,
      undo,
      store,
      async toggle(item: TodoItem) {
        const written = await write(item, toggleTaskAt(item.sourceContent, item.taskIndex, !item.checked, new Date()));
        if (written && !item.checked) announce(labelled(t("todo.action.done"), item.text));
        return written;
      },
      remove: (item: TodoItem) =>
        writeWithUndo(item, deleteTask(item.sourceContent, item.taskIndex), t("todo.action.deleted", { text: item.text })),
      skip: (item: TodoItem) =>
        writeWithUndo(item, skipOccurrence(item.sourceContent, item.taskIndex, new Date()), labelled(t("todo.action.skip"), item.text)),
      stopRepeating: (item: TodoItem) =>
        writeWithUndo(item, clearRepeat(item.sourceContent, item.taskIndex), labelled(t("todo.action.stop-repeat"), item.text)),
      defer: (item: TodoItem, now: Date) => {
        const due = inAWeek(item.due, now);
        return writeWithUndo(
          item,
          setTaskDue(item.sourceContent, item.taskIndex, due),
          labelled(t("todo.action.due", { date: due.slice(0, 10) }), item.text),
        );
      },
      setDates: (item: TodoItem, changes: DateChanges) => {
        const after = (["scheduled", "start", "due"] as const)
          .filter((field) => field in changes)
          .reduce((content, field) => setTaskField(content, item.taskIndex, field, changes[field] ?? null), item.sourceContent);
        return writeWithUndo(item, after, dateChangeMessage(changes, item.text));
      },
      detachOnce: (item: TodoItem, edited: string) =>
        writeWithUndo(
          item,
          detachOccurrence(item.sourceContent, edited, item.taskIndex, new Date()),
          labelled(t("todo.action.only-once"), item.text),
        ),
      toggleSubtask(item: TodoItem, index: number) {
        const detail = readTaskDetail(item.sourceContent, item.taskIndex);
        const subtasks = detail.subtasks.map((s, i) => (i === index ? { ...s, done: !s.done } : s));
        return write(item, writeTaskDetail(item.sourceContent, item.taskIndex, { ...detail, subtasks }));
      },
    }),
    [write, undo, store, writeWithUndo],
  );
}
