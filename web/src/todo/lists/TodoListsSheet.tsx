// The narrow layout's sheets: "My lists" (All lists and every list with its count) and "Filters"
// (the smart lists, each with a "More" menu). Picking a row applies it and closes the sheet.
import { Dialog, Menu, useT } from "../../kit";
import { PageIcon } from "../page/page-icons";
import type { TodoItem } from "../todo-items";
import { countOpenInList } from "./filter-match";
import type { ListPageOps } from "./list-page";
import { ListGlyph } from "./ListGlyph";
import { listColorVar, listIconOf, smartListIconOf } from "./list-style";
import { activeListUid, activeSmartList } from "./picking";
import { LoadState } from "./TodoSidebarNav";

export type ListSheet = "lists" | "filters" | null;

export function TodoListSheets({
  open,
  onClose,
  items,
  ops,
}: {
  open: ListSheet;
  onClose(): void;
  items: readonly TodoItem[];
  ops: ListPageOps;
}) {
  const t = useT();
  const then = (run: () => void) => () => {
    onClose();
    run();
  };
  const add = (label: string, run: () => void) => (
    <button type="button" className="todo-sidebar-add" data-always aria-label={label} title={label} onClick={then(run)}>
      +
    </button>
  );
  if (open === "lists") {
    const active = activeListUid(ops.filter);
    return (
      <Dialog open onClose={onClose} variant="sheet" title={t("todo.lists.title")} className="todo-list-sheet">
        {add(t("todo.list.new-title"), ops.newList)}
        <button
          type="button"
          className="todo-sidebar-row"
          aria-current={active === undefined ? "page" : undefined}
          onClick={then(() => ops.pickList(null))}
        >
          <PageIcon name="list" />
          <span className="todo-sidebar-label">{t("todo.lists.all")}</span>
          <span className="todo-sidebar-count">{countOpenInList(items)}</span>
        </button>
        <LoadState query={ops.lists} failedKey="todo.lists.failed" emptyKey="todo.lists.empty" />
        {ops.lists.data.map((list) => (
          <button
            key={list.uid}
            type="button"
            className="todo-sidebar-row"
            aria-current={list.uid === active ? "page" : undefined}
            onClick={then(() => ops.pickList(list.uid))}
          >
            <ListGlyph icon={listIconOf(list.icon)} color={listColorVar(list.color)} />
            <span className="todo-sidebar-label">{list.name}</span>
            <span className="todo-sidebar-count">{countOpenInList(items, list.uid)}</span>
          </button>
        ))}
      </Dialog>
    );
  }
  if (open === "filters") {
    const activeSmart = activeSmartList(ops.smartLists.data, ops.filter, ops.quickActive);
    return (
      <Dialog open onClose={onClose} variant="sheet" title={t("todo.smart-list.title")} className="todo-list-sheet">
        {add(t("todo.smart-list.new-title"), ops.newSmartList)}
        <LoadState query={ops.smartLists} failedKey="todo.smart-list.failed" emptyKey="todo.smart-list.empty" />
        {ops.smartLists.data.map((smart) => (
          <div key={smart.uid} className="todo-sidebar-item">
            <button
              type="button"
              className="todo-sidebar-row"
              aria-current={smart.uid === activeSmart?.uid ? "page" : undefined}
              onClick={then(() => ops.pickSmartList(smart))}
            >
              <ListGlyph icon={smartListIconOf(smart.icon)} />
              <span className="todo-sidebar-label">{smart.name}</span>
            </button>
            <span className="todo-sidebar-more" data-always>
              <Menu
                trigger={<PageIcon name="ellipsis" />}
                label={t("todo.row.more")}
                items={[
                  { key: "edit", label: t("todo.smart-list.edit"), onSelect: then(() => ops.editSmartList(smart)) },
                  { key: "delete", label: t("todo.smart-list.delete"), onSelect: then(() => ops.deleteSmartList(smart)), danger: true },
                ]}
              />
            </span>
          </div>
        ))}
      </Dialog>
    );
  }
  return null;
}
