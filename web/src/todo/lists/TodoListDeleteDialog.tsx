// Deleting a list: its tasks go back to All lists; the dialog stays when the service refuses.
import { showToast, t, useT } from "../../kit";
import type { TodoList } from "../../frame/service/api";
import { useDeleteTodoList } from "../collection/list-writes";
import type { TodoItem } from "../todo-items";
import { DeleteConfirm } from "./DeleteConfirm";
import { countOpenInList } from "./filter-match";

export function TodoListDeleteDialog({
  list,
  items,
  onClose,
  onDeleted,
}: {
  list: TodoList | null;
  items: readonly TodoItem[];
  onClose(): void;
  onDeleted(list: TodoList): void;
}) {
  const tr = useT();
  const remove = useDeleteTodoList();
  if (!list) return null;
  const count = countOpenInList(items, list.uid);
  const confirm = async () => {
    try {
      await remove.mutateAsync(list.uid);
    } catch {
      return showToast(t("todo.write-failed"), "error");
    }
    showToast(t("todo.list.deleted", { name: list.name }), "success");
    onClose();
    onDeleted(list);
  };
  return (
    <DeleteConfirm
      title={tr("todo.list.delete-title", { name: list.name })}
      body={count === 0 ? tr("todo.list.delete-empty") : tr("todo.list.delete-body", { count })}
      confirmLabel={tr("todo.list.delete")}
      busy={remove.isPending}
      onClose={onClose}
      onConfirm={confirm}
    />
  );
}
