// What picking a list or a smart list does to the page's filter, which rows show as active, and the
// column title the filter gives.
import type { TodoList, TodoSmartList } from "../../frame/service/api";
import { emptyTodoFilter, formatTodoFilter, isTodoFilterActive, parseTodoFilter, sameTodoFilter, type TodoFilter } from "./todo-filter";

/** The filter after picking a list (null: "All lists"); picking the active list again clears it. */
export function filterForList(current: TodoFilter, listUid: string | null): TodoFilter {
  if (listUid === null) return emptyTodoFilter();
  const next = { ...emptyTodoFilter(), lists: [listUid] };
  return formatTodoFilter(next) === formatTodoFilter(current) ? emptyTodoFilter() : next;
}

/** The filter after picking a smart list; picking the one in force again (no quick filter) clears it. */
export function filterForSmartList(current: TodoFilter, quickActive: boolean, smartList: { filter: string }): TodoFilter {
  return !quickActive && sameTodoFilter(smartList, current) ? emptyTodoFilter() : parseTodoFilter(smartList.filter);
}

export const activeListUid = (filter: TodoFilter): string | undefined => filter.lists[0];

/** The smart list in force: the first whose filter is the page's, while no quick filter is on. */
export const activeSmartList = (smartLists: readonly TodoSmartList[], filter: TodoFilter, quickActive: boolean) =>
  quickActive || !isTodoFilterActive(filter) ? undefined : smartLists.find((s) => sameTodoFilter(s, filter));

/** The column title the filter gives: the smart list in force, else the active list, else the lone tag. */
export function filterTitle(
  filter: TodoFilter,
  quickActive: boolean,
  lists: readonly TodoList[],
  smartLists: readonly TodoSmartList[],
): string | undefined {
  const smart = activeSmartList(smartLists, filter, quickActive);
  if (smart) return smart.name;
  const list = lists.find((l) => l.uid === activeListUid(filter));
  if (list) return list.name;
  return filter.tags.length === 1 ? `#${filter.tags[0]}` : undefined;
}

/** Whether the empty column offers "Clear filters": the filter holds more than a lone list. */
export function offersClearFilters(filter: TodoFilter): boolean {
  if (!isTodoFilterActive(filter)) return false;
  return !(filter.lists.length === 1 && formatTodoFilter({ ...emptyTodoFilter(), lists: filter.lists }) === formatTodoFilter(filter));
}
