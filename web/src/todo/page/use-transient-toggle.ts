// Ticking and unticking a transient task: the row changes at once; a refused write puts it back and
// says so. Completing a repeating task stores its next occurrence as a new task.
import { useCallback } from "react";
import { toast, t } from "../../kit";
import { formatLocalDate } from "../dates";
import { itemToTransientFields } from "../collection/transient";
import { nextTransientOccurrence } from "../collection/transient-occurrence";
import { useCreateTransientTask, useUpdateTransientTask } from "../collection/transient-writes";
import type { TodoItem } from "../todo-items";

export function useTransientToggle(now: Date): (item: TodoItem) => void {
  const update = useUpdateTransientTask();
  const create = useCreateTransientTask();
  const { mutate: updateTask } = update;
  const { mutate: createTask } = create;
  return useCallback(
    (item: TodoItem) => {
      if (item.transientId === undefined) return;
      const fields = itemToTransientFields(item);
      const completing = !item.checked;
      updateTask(
        { uid: item.transientId, fields, completedOn: completing ? formatLocalDate(now) : "" },
        {
          onError: () => toast.error(t("todo.write-failed")),
          onSuccess: () => {
            const next = completing ? nextTransientOccurrence(fields, now) : null;
            if (next) createTask({ uid: crypto.randomUUID(), fields: next }, { onError: () => toast.error(t("todo.write-failed")) });
          },
        },
      );
    },
    [now, updateTask, createTask],
  );
}
