// The card's actions on one memo: pin, archive or restore, delete, tick a task box; failures are
// reported as toasts.
import { reportError, toast } from "../../kit";
import type { Memo } from "../content";
import { useDeleteMemo, useUpdateMemo } from "../queries";
import { taskToggle } from "../render";

/** The write of a ticked task box into `content`, or none while no task operation is registered. */
export function taskBoxWrite(save: (content: string) => unknown, content: string) {
  const toggle = taskToggle();
  return toggle && ((taskIndex: number, checked: boolean) => void save(toggle(content, taskIndex, checked, new Date())));
}

export function useMemoActions(memo: Memo) {
  const update = useUpdateMemo();
  const remove = useDeleteMemo();
  const name = memo.name ?? "";
  const write = (fields: Partial<Memo>, mask: string[], context: string) =>
    update.mutateAsync({ update: { name, ...fields }, updateMask: mask }).catch((e) => reportError(e, toast.error, { context }));
  return {
    togglePin: () => write({ pinned: !memo.pinned }, ["pinned"], "Pin memo"),
    toggleArchive: () => write({ state: memo.state === "ARCHIVED" ? "NORMAL" : "ARCHIVED" }, ["state"], "Archive memo"),
    remove: () => remove.mutateAsync(name).catch((e) => reportError(e, toast.error, { context: "Delete memo" })),
    /** Ticks or unticks a task box of the memo as the to-do page does; none without the to-do area's operation. */
    toggleTask: taskBoxWrite((next) => write({ content: next }, ["content"], "Tick task"), memo.content ?? ""),
  };
}
