// Moving a task to a list: a transient task carries its own list; a memo task moves its memo,
// with all of its tasks, since membership is per note.
import { useCallback } from "react";
import { showToast, t } from "../../kit";
import type { TodoList } from "../../frame/service/api";
import { itemToTransientFields } from "../collection/transient";
import { useUpdateTransientTask } from "../collection/transient-writes";
import { useSetTodoListMemo } from "../collection/list-writes";
import { showWriteFailure } from "../actions/feedback";
import type { TodoItem } from "../todo-items";

/** The toast after a move: back to All lists, moved, or moved with the memo's other tasks. */
export function movedMessage(item: TodoItem, listUid: string, lists: readonly TodoList[], items: readonly TodoItem[]): string {
  const list = lists.find((l) => l.uid === listUid);
  if (!list) return t("todo.list.removed");
  const count = item.transientId !== undefined ? 1 : items.filter((i) => i.memoName === item.memoName).length;
  return count > 1 ? t("todo.list.moved-note", { name: list.name, count }) : t("todo.list.moved", { name: list.name });
}

export function useSetTaskList(lists: readonly TodoList[], items: readonly TodoItem[]) {
  const { mutateAsync: setListMemo } = useSetTodoListMemo();
  const { mutateAsync: update } = useUpdateTransientTask();
  return useCallback(
    async (item: TodoItem, listUid: string) => {
      try {
        if (item.transientId !== undefined)
          await update({ uid: item.transientId, fields: { ...itemToTransientFields(item), listUid }, completedOn: item.done ?? "" });
        else await setListMemo({ memoUid: item.memoName, listUid });
      } catch (error) {
        return showWriteFailure(error, item.text);
      }
      showToast(movedMessage(item, listUid, lists, items), "success");
    },
    [setListMemo, update, lists, items],
  );
}
