// What the page's layouts take from the to-do collection.
import type { TodoItem } from "../todo-items";

export interface TodoCollection {
  items: TodoItem[];
  loading: boolean;
  isError: boolean;
  truncated: boolean;
  retry(): void;
}
