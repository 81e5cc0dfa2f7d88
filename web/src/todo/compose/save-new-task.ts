// Storing a new task from the capture bar or the composer: a transient task in the chosen list, with
// "Saved to" and its undo, or the failure toast. Each answers whether the task was stored.
import { useCallback } from "react";
import { showToast, t } from "../../kit";
import { showWriteFailure, UNDO_MS } from "../actions/feedback";
import { draftToTransientFields, type TaskDraft } from "../collection/transient";
import { useCreateTransientTask, useDeleteTransientTask } from "../collection/transient-writes";

/** Where a new task goes: always a transient task, in a list or none. */
export interface NewTaskTarget {
  kind: "transient";
  /** The name shown in the "Saved to" toast. */
  title: string;
  listUid?: string;
}

export type SaveNewTask = (draft: TaskDraft, target: NewTaskTarget) => Promise<boolean>;

export function useSaveNewTask(): SaveNewTask {
  const { mutateAsync: create } = useCreateTransientTask();
  const { mutateAsync: destroy } = useDeleteTransientTask();
  return useCallback(
    async (draft, target) => {
      const title = draft.title.trim();
      if (title === "") return false;
      const uid = crypto.randomUUID();
      try {
        await create({ uid, fields: { ...draftToTransientFields({ ...draft, title }), listUid: target.listUid ?? "" } });
      } catch (error) {
        showWriteFailure(error, title);
        return false;
      }
      showToast(
        t("todo.capture.saved", { target: target.title }),
        "info",
        { label: t("todo.action.undo"), run: () => void destroy(uid).catch((error: unknown) => showWriteFailure(error, title)) },
        UNDO_MS,
      );
      return true;
    },
    [create, destroy],
  );
}

/** The target of every new task on the page. */
export const transientTarget = (listUid: string | undefined): NewTaskTarget => ({
  kind: "transient",
  title: t("todo.capture.transient-target"),
  ...(listUid !== undefined && { listUid }),
});
