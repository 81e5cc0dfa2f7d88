// The to-do view flattened into the lines the list draws: group headings, task rows and the heading of
// the closed tasks' tail. Folded groups (narrow layout) keep only their heading.
import { taskKeyOf, type TodoItem } from "../todo-items";
import type { DoneTail, TodoGroup, TodoView } from "../view/todo-view";

export type ListEntry =
  | { kind: "heading"; key: string; group: TodoGroup; folded: boolean }
  | { kind: "tail"; key: string; tail: DoneTail; folded: boolean }
  | { kind: "row"; key: string; item: TodoItem };

export const DONE_TAIL_KEY = "done";

const rows = (items: readonly TodoItem[], prefix: string): ListEntry[] =>
  items.map((item) => ({ kind: "row", key: `${prefix}${taskKeyOf(item)}`, item }));

export function listEntries(view: TodoView, folded: ReadonlySet<string>, showTail: boolean): ListEntry[] {
  const out: ListEntry[] = [];
  for (const group of view.groups) {
    const isFolded = group.collapsible && folded.has(group.key);
    if (group.titleKey !== null || group.titleDate !== undefined)
      out.push({ kind: "heading", key: `heading:${group.key}`, group, folded: isFolded });
    if (!isFolded) out.push(...rows(group.items, ""), ...rows(group.doneItems, "done:"));
  }
  const tail = view.doneTail;
  if (showTail && tail && tail.items.length > 0) {
    const isFolded = folded.has(DONE_TAIL_KEY);
    out.push({ kind: "tail", key: "heading:done", tail, folded: isFolded });
    if (!isFolded) out.push(...rows(tail.items, "tail:"));
  }
  return out;
}
