// The list picker of a task: "No list" and every list with its icon in its colour, the task's own
// one ticked; "New list…" while there is none.
import { Dialog, useT } from "../../kit";
import type { TodoList } from "../../frame/service/api";
import type { TodoItem } from "../todo-items";
import { ListGlyph } from "./ListGlyph";
import { listColorVar, listIconOf } from "./list-style";

export function MoveToListDialog({
  item,
  lists,
  onPick,
  onClose,
  onNewList,
}: {
  item: TodoItem | null;
  lists: readonly TodoList[];
  onPick(item: TodoItem, listUid: string): void;
  onClose(): void;
  /** Offered as "New list…" while there is no list at all. */
  onNewList?(): void;
}) {
  const t = useT();
  if (!item) return null;
  const current = item.listUid ?? "";
  const row = (uid: string, name: string, list?: TodoList) => (
    <button
      key={uid || "none"}
      type="button"
      role="menuitemradio"
      aria-checked={current === uid}
      className="todo-move-row"
      onClick={() => {
        onClose();
        onPick(item, uid);
      }}
    >
      {list && <ListGlyph icon={listIconOf(list.icon)} color={listColorVar(list.color)} />}
      <span>{name}</span>
      {current === uid && <span aria-hidden>✓</span>}
    </button>
  );
  return (
    <Dialog open onClose={onClose} title={t("todo.list.move-title")}>
      <div role="menu" className="todo-move-list">
        {row("", t("todo.list.none"))}
        {lists.map((list) => row(list.uid, list.name, list))}
        {lists.length === 0 && onNewList && (
          <button
            type="button"
            role="menuitem"
            className="todo-move-row"
            onClick={() => {
              onClose();
              onNewList();
            }}
          >
            {t("todo.list.new-list")}
          </button>
        )}
      </div>
    </Dialog>
  );
}
