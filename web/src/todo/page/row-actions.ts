// What a task row and its menu can do. The page hands these to its rows as properties; an action that
// is not given leaves its control out.
import type { TodoItem } from "../todo-items";

export interface TodoRowActions extends TodoBulkActions {
  /** Ticks an open task or unticks a closed one. */
  toggle?(item: TodoItem): void;
  toggleSubtask?(item: TodoItem, index: number): void;
  open?(item: TodoItem): void;
  changeDate?(item: TodoItem, field: "due" | "scheduled" | "start"): void;
  defer?(item: TodoItem): void;
  skip?(item: TodoItem): void;
  stopRepeating?(item: TodoItem): void;
  toNote?(item: TodoItem): void;
  openNote?(item: TodoItem): void;
  moveToList?(item: TodoItem): void;
  remove?(item: TodoItem): void;
  /** Starts the focus timer on the task (the narrow row's swipe). */
  start?(item: TodoItem): void;
}

/** What the selection bar does with the selected tasks. */
export interface TodoBulkActions {
  planForToday?(items: TodoItem[]): void;
  completeAll?(items: TodoItem[]): void;
  removeAll?(items: TodoItem[]): void;
}
