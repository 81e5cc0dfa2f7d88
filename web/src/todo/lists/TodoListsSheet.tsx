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
import { LoadState, SidebarRow } from "./TodoSidebarNav";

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
        <SidebarRow
          glyph={<PageIcon name="list" />}
          label={t("todo.lists.all")}
          count={countOpenInList(items)}
          current={active === undefined}
          onPick={then(() => ops.pickList(null))}
        />
        <LoadState query={ops.lists} failedKey="todo.lists.failed" emptyKey="todo.lists.empty" />
        {ops.lists.data.map((list) => (
          <SidebarRow
            key={list.uid}
            glyph={<ListGlyph icon={listIconOf(list.icon)} color={listColorVar(list.color)} />}
            label={list.name}
            count={countOpenInList(items, list.uid)}
            current={list.uid === active}
            onPick={then(() => ops.pickList(list.uid))}
          />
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
            <SidebarRow
              glyph={<ListGlyph icon={smartListIconOf(smart.icon)} />}
              label={smart.name}
              current={smart.uid === activeSmart?.uid}
              onPick={then(() => ops.pickSmartList(smart))}
            />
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
