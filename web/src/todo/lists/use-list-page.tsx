// The to-do page's lists and smart lists: their data, the dialog and sheet targets the page holds,
// and the operations the sidebar, the sheets and the row menus call.
import { useMemo, useState, type ReactNode } from "react";
import { showToast, t } from "../../kit";
import type { TodoList, TodoSmartList } from "../../frame/service/api";
import { useReorderTodoLists, useTodoLists } from "../collection/list-writes";
import type { TodoItem } from "../todo-items";
import type { ListPageOps, Loaded } from "./list-page";
import { activeListUid, filterForList, filterForSmartList } from "./picking";
import { SmartListDeleteDialog } from "./SmartListDeleteDialog";
import { SmartListEditor, type SmartListTarget } from "./SmartListEditor";
import { useTodoSmartLists } from "./smart-lists";
import { emptyTodoFilter, type TodoFilter } from "./todo-filter";
import { TodoListDeleteDialog } from "./TodoListDeleteDialog";
import { TodoListEditor } from "./TodoListEditor";
import { TodoListSheets, type ListSheet } from "./TodoListsSheet";
import "./lists.css";

const loaded = <T,>(query: { data?: T[]; isLoading: boolean; isError: boolean; refetch(): unknown }): Loaded<T> => ({
  data: query.data ?? [],
  isLoading: query.isLoading,
  isError: query.isError,
  refetch: () => void query.refetch(),
});

export function useListPage({
  items,
  filter,
  quickActive,
  applyFilter,
}: {
  items: readonly TodoItem[];
  filter: TodoFilter;
  quickActive: boolean;
  /** Sets the page's filter, clearing the quick filter and the selected day. */
  applyFilter(filter: TodoFilter): void;
}): { ops: ListPageOps; openSheet(sheet: ListSheet): void; dialogs: ReactNode } {
  const listsQuery = useTodoLists();
  const smartQuery = useTodoSmartLists();
  const { mutate: reorder } = useReorderTodoLists();
  const [listTarget, setListTarget] = useState<string | null>(null);
  const [deletingList, setDeletingList] = useState<TodoList | null>(null);
  const [smartTarget, setSmartTarget] = useState<SmartListTarget | null>(null);
  const [deletingSmart, setDeletingSmart] = useState<TodoSmartList | null>(null);
  const [sheet, setSheet] = useState<ListSheet>(null);

  const ops = useMemo<ListPageOps>(
    () => ({
      lists: loaded(listsQuery),
      smartLists: loaded(smartQuery),
      filter,
      quickActive,
      pickList: (uid) => applyFilter(filterForList(filter, uid)),
      pickSmartList: (smart) => applyFilter(filterForSmartList(filter, quickActive, smart)),
      newList: () => setListTarget("new"),
      editList: (list) => setListTarget(list.uid),
      deleteList: setDeletingList,
      reorderLists: (uids) => reorder(uids, { onError: () => showToast(t("todo.write-failed"), "error") }),
      newSmartList: () => setSmartTarget({ seed: filter }),
      editSmartList: (smartList) => setSmartTarget({ smartList }),
      deleteSmartList: setDeletingSmart,
    }),
    [listsQuery, smartQuery, filter, quickActive, applyFilter, reorder],
  );
  const lists = ops.lists.data;
  const dialogs = (
    <>
      <TodoListSheets open={sheet} onClose={() => setSheet(null)} items={items} ops={ops} />
      <TodoListEditor
        target={listTarget}
        lists={lists}
        onClose={() => setListTarget(null)}
        onCreated={(list) => applyFilter(filterForList(emptyTodoFilter(), list.uid))}
      />
      <TodoListDeleteDialog
        list={deletingList}
        items={items}
        onClose={() => setDeletingList(null)}
        onDeleted={(list) => {
          setListTarget(null);
          if (activeListUid(filter) === list.uid) applyFilter(emptyTodoFilter());
        }}
      />
      <SmartListEditor
        target={smartTarget}
        lists={lists}
        smartLists={ops.smartLists.data}
        items={items}
        onClose={() => setSmartTarget(null)}
        onCreated={applyFilter}
      />
      <SmartListDeleteDialog smartList={deletingSmart} onClose={() => setDeletingSmart(null)} />
    </>
  );
  return { ops, openSheet: setSheet, dialogs };
}
