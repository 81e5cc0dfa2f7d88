// The to-do page's task actions, memo and transient alike, as its rows, menus, detail and
// selection bar take them.
import { useMemo } from "react";
import { useNavigate } from "react-router";
import { showToast, t } from "../../kit";
import { editorLocateTarget, useCreateMemoOnServer, useDeleteMemo } from "../../notes";
import { itemToTransientFields, type TransientFields } from "../collection/transient";
import { nextTransientOccurrence } from "../collection/transient-occurrence";
import { useCreateTransientTask, useDeleteTransientTask } from "../collection/transient-writes";
import { useSetTodoListMemo } from "../collection/list-writes";
import type { TodoRowActions } from "../page/row-actions";
import { parseTaskDetail, taskDetailLines } from "../task-detail";
import type { TodoItem } from "../todo-items";
import { bulkMemoChanges, type BulkAction } from "./bulk";
import { settled, showUndo, showWriteFailure, UNDO_MS } from "./feedback";
import { undoMemoChanges, writeMemoChanges, type MemoChange } from "./memo-changes";
import { transientNoteContent } from "./to-note";
import { dateChangeMessage, inAWeek, useMemoTaskActions, type DateChanges } from "./use-memo-actions";
import { labelled } from "./announce";
import { useTransientTaskActions } from "./use-transient-actions";

const BULK_MESSAGES: Record<BulkAction, string> = {
  today: "todo.action.planned-today",
  complete: "todo.action.completed",
  delete: "todo.action.deleted-count",
};

export interface TaskActions extends TodoRowActions {
  /** Ticks (checked) or unticks a task. */
  complete(item: TodoItem, checked: boolean): void;
  setDates(item: TodoItem, changes: DateChanges): void;
  /** Writes an edited memo text of the task (the detail's save). */
  writeContent(item: TodoItem, after: string): void;
  /** Updates a transient task's fields (the detail's save). */
  patchTransient(item: TodoItem, fields: Partial<TransientFields>): void;
  /** The edited text written as a one-off, the series continued under it. */
  detachOnce(item: TodoItem, edited: string): void;
  /** Ticks a memo task; answers what was written, or null after showing the failure. */
  checkMemo(item: TodoItem): Promise<MemoChange[] | null>;
  /** Takes back what a memo write wrote, keeping later edits. */
  undoMemo(item: TodoItem, written: MemoChange[]): void;
}

export function useTaskActions(now: Date): TaskActions {
  const memo = useMemoTaskActions();
  const transient = useTransientTaskActions(now);
  const navigate = useNavigate();
  const { mutateAsync: createNote } = useCreateMemoOnServer();
  const { mutateAsync: deleteNote } = useDeleteMemo();
  const { mutateAsync: setListMemo } = useSetTodoListMemo();
  const { mutateAsync: createTransient } = useCreateTransientTask();
  const { mutateAsync: deleteTransient } = useDeleteTransientTask();

  return useMemo(() => {
    const isTransient = (item: TodoItem) => item.transientId !== undefined;
    const complete = (item: TodoItem, checked: boolean) =>
      void (isTransient(item) ? transient.complete(item, checked) : item.checked !== checked && memo.toggle(item));

    async function toNote(item: TodoItem) {
      try {
        const note = await createNote({ content: transientNoteContent(item), visibility: "PRIVATE" });
        if (item.listUid) {
          try {
            await setListMemo({ memoUid: note.name!, listUid: item.listUid });
          } catch (error) {
            await deleteNote(note.name!).catch((e) => console.log("[todo] to-note cleanup failed", e));
            throw error;
          }
        }
        await deleteTransient(item.transientId!);
        const uid = note.name!.slice(note.name!.lastIndexOf("/") + 1);
        showToast(
          t("todo.action.note-created"),
          "success",
          { label: t("todo.action.open-note"), run: () => void navigate(`/m/${uid}`) },
          UNDO_MS,
        );
      } catch (error) {
        showWriteFailure(error, item.text);
      }
    }

    async function bulk(action: BulkAction, items: TodoItem[]) {
      if (items.length === 0) return;
      const transients = items.filter(isTransient);
      const created: string[] = [];
      await Promise.all(
        transients.map(async (item) => {
          if (action === "today") return transient.patch(item, { plannedDate: transient.today });
          if (action === "delete") return deleteTransient(item.transientId!).catch((error) => showWriteFailure(error, item.text));
          if (!(await transient.patch(item, {}, transient.today))) return;
          const next = nextTransientOccurrence(itemToTransientFields(item), now);
          if (!next) return;
          const uid = crypto.randomUUID();
          await createTransient({ uid, fields: next }).then(
            () => created.push(uid),
            (error) => showWriteFailure(error, next.title),
          );
        }),
      );
      const result = await writeMemoChanges(memo.store, bulkMemoChanges(items, action, action === "today" ? now : new Date()));
      settled(result);
      showUndo(t(BULK_MESSAGES[action], { count: items.length }), () => {
        for (const uid of created) void deleteTransient(uid).catch(() => undefined);
        for (const item of transients) {
          if (action === "delete")
            void createTransient({ uid: item.transientId!, fields: itemToTransientFields(item) }).then(() => {
              if (item.done) void transient.patch(item, {}, item.done);
            });
          else void transient.patch(item, itemToTransientFields(item), item.done ?? "");
        }
        void undoMemoChanges(memo.store, result.written).then((undone) => settled(undone));
      });
    }

    const either =
      <A extends unknown[]>(onMemo: (item: TodoItem, ...a: A) => unknown, onTransient: (item: TodoItem, ...a: A) => unknown) =>
      (item: TodoItem, ...a: A) =>
        void (isTransient(item) ? onTransient(item, ...a) : onMemo(item, ...a));

    return {
      complete,
      toggle: (item: TodoItem) => complete(item, !item.checked),
      remove: either(memo.remove, transient.remove),
      skip: either(memo.skip, transient.skip),
      stopRepeating: either(memo.stopRepeating, transient.stopRepeating),
      defer: either(
        (item) => memo.defer(item, now),
        (item) => {
          const due = inAWeek(item.due, now);
          return transient.patchWithUndo(item, { dueDate: due }, labelled(t("todo.action.due", { date: due.slice(0, 10) }), item.text));
        },
      ),
      setDates: either(memo.setDates, (item, changes: DateChanges) => {
        const fields = {
          ...("due" in changes && { dueDate: changes.due ?? "" }),
          ...("scheduled" in changes && { plannedDate: changes.scheduled ?? "" }),
        };
        if (Object.keys(fields).length > 0) void transient.patchWithUndo(item, fields, dateChangeMessage(changes, item.text));
      }),
      toggleSubtask: either(memo.toggleSubtask, (item, index: number) => {
        const detail = parseTaskDetail((item.description ?? "").split("\n"));
        const subtasks = detail.subtasks.map((s, i) => (i === index ? { ...s, done: !s.done } : s));
        return transient.patch(item, { description: taskDetailLines({ ...detail, subtasks }).join("\n") });
      }),
      writeContent: (item: TodoItem, after: string) => void memo.write(item, after),
      patchTransient: (item: TodoItem, fields: Partial<TransientFields>) => void transient.patch(item, fields),
      detachOnce: (item: TodoItem, edited: string) => void memo.detachOnce(item, edited),
      checkMemo: (item: TodoItem) => memo.toggle(item),
      undoMemo: memo.undo,
      openNote(item: TodoItem) {
        editorLocateTarget.set(item.memoName, item.taskIndex);
        void navigate(`/?memo=${encodeURIComponent(item.memoUid)}`, { state: { locateMemo: item.memoName } });
      },
      toNote: (item: TodoItem) => void toNote(item),
      planForToday: (items: TodoItem[]) => void bulk("today", items),
      completeAll: (items: TodoItem[]) => void bulk("complete", items),
      removeAll: (items: TodoItem[]) => void bulk("delete", items),
    };
  }, [memo, transient, now, navigate, createNote, deleteNote, setListMemo, createTransient, deleteTransient]);
}
