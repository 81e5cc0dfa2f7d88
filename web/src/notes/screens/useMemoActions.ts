// The card's actions on one memo: pin, archive or restore, delete; failures are reported as toasts.
import { reportError, toast } from "../../kit";
import type { Memo } from "../content";
import { useDeleteMemo, useUpdateMemo } from "../queries";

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
  };
}
