// Deleting a smart list: only the saved filter goes; the dialog closes whatever the answer.
import { showToast, t, useT } from "../../kit";
import type { TodoSmartList } from "../../frame/service/api";
import { DeleteConfirm } from "./DeleteConfirm";
import { useDeleteTodoSmartList } from "./smart-lists";

export function SmartListDeleteDialog({ smartList, onClose }: { smartList: TodoSmartList | null; onClose(): void }) {
  const tr = useT();
  const remove = useDeleteTodoSmartList();
  if (!smartList) return null;
  const confirm = async () => {
    try {
      await remove.mutateAsync(smartList.uid);
      showToast(t("todo.smart-list.deleted", { name: smartList.name }), "success");
    } catch {
      showToast(t("todo.smart-list.delete-failed"), "error");
    }
    onClose();
  };
  return (
    <DeleteConfirm
      title={tr("todo.smart-list.delete-title", { name: smartList.name })}
      body={tr("todo.smart-list.delete-body")}
      confirmLabel={tr("todo.smart-list.delete")}
      busy={remove.isPending}
      onClose={onClose}
      onConfirm={confirm}
    />
  );
}
