// What the page hands the lists and smart-lists navigation: the data with its load state, the
// filter in force, and the page operations of picking and managing lists and smart lists.
import type { TodoList, TodoSmartList } from "../../frame/service/api";
import type { TodoFilter } from "./todo-filter";

export interface Loaded<T> {
  data: readonly T[];
  isLoading: boolean;
  isError: boolean;
  refetch(): void;
}

export interface ListPageOps {
  lists: Loaded<TodoList>;
  smartLists: Loaded<TodoSmartList>;
  filter: TodoFilter;
  quickActive: boolean;
  pickList(uid: string | null): void;
  pickSmartList(smartList: TodoSmartList): void;
  newList(): void;
  editList(list: TodoList): void;
  deleteList(list: TodoList): void;
  reorderLists(uids: string[]): void;
  /** Opens the smart-list editor on a new smart list seeded with the page's filter. */
  newSmartList(): void;
  editSmartList(smartList: TodoSmartList): void;
  deleteSmartList(smartList: TodoSmartList): void;
}
