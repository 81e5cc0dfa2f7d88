// The actions on transient tasks: updates and deletes of the service's record, each with its undo.
import { useMemo } from "react";
import { showToast, t } from "../../kit";
import { formatLocalDate } from "../dates";
import { itemToTransientFields, type TransientFields } from "../collection/transient";
import { nextTransientOccurrence } from "../collection/transient-occurrence";
import { useCreateTransientTask, useDeleteTransientTask, useUpdateTransientTask } from "../collection/transient-writes";
import type { TodoItem } from "../todo-items";
import { announce, labelled } from "./announce";
import { showUndo, showWriteFailure, UNDO_MS } from "./feedback";

export function useTransientTaskActions(now: Date) {
  const { mutateAsync: update } = useUpdateTransientTask();
  const { mutateAsync: create } = useCreateTransientTask();
  const { mutateAsync: destroy } = useDeleteTransientTask();

  return useMemo(() => {
    const today = formatLocalDate(now);
    /** Updates the task with its fields overlaid by `fields`; completion as given, else as it was. */
    const patch = async (item: TodoItem, fields: Partial<TransientFields>, completedOn = item.done ?? ""): Promise<boolean> => {
      try {
        await update({ uid: item.transientId!, fields: { ...itemToTransientFields(item), ...fields }, completedOn });
        return true;
      } catch (error) {
        showWriteFailure(error, item.text);
        return false;
      }
    };
    const patchWithUndo = async (item: TodoItem, fields: Partial<TransientFields>, message: string) => {
      const old = itemToTransientFields(item);
      if (await patch(item, fields)) showUndo(message, () => void patch(item, old));
    };

    return {
      today,
      patch,
      patchWithUndo,
      async complete(item: TodoItem, checked: boolean) {
        if (!checked) return void (await patch(item, {}, ""));
        const fields = itemToTransientFields(item);
        if (!(await patch(item, {}, today))) return;
        announce(labelled(t("todo.action.done"), item.text));
        const next = nextTransientOccurrence(fields, now);
        if (!next) return;
        const uid = crypto.randomUUID();
        try {
          await create({ uid, fields: next });
        } catch (error) {
          return showWriteFailure(error, next.title);
        }
        showToast(
          t("todo.action.next-created", { text: item.text }),
          "info",
          {
            label: t("todo.action.undo"),
            run: () => void Promise.all([destroy(uid).catch(() => undefined), patch(item, {}, "")]),
          },
          UNDO_MS,
        );
      },
      async remove(item: TodoItem) {
        const fields = itemToTransientFields(item);
        try {
          await destroy(item.transientId!);
        } catch (error) {
          return showWriteFailure(error, item.text);
        }
        showUndo(
          t("todo.action.deleted", { text: item.text }),
          () => void create({ uid: item.transientId!, fields }).catch((error) => showWriteFailure(error)),
        );
      },
      async skip(item: TodoItem) {
        const next = nextTransientOccurrence(itemToTransientFields(item), now, { complete: false });
        if (next) await patchWithUndo(item, next, labelled(t("todo.action.skip"), item.text));
      },
      stopRepeating: (item: TodoItem) => patchWithUndo(item, { repeat: "" }, labelled(t("todo.action.stop-repeat"), item.text)),
    };
  }, [now, update, create, destroy]);
}
