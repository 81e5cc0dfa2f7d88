// Which tasks a filter keeps, the counts beside lists and smart lists, and the wide layout's search.
import { memoInlineTags } from "../../notes";
import { readTaskDetail } from "../task-detail";
import { memoTitle } from "../task-text";
import type { TodoItem } from "../todo-items";
import { taskGroupOf } from "../view/task-groups";
import type { TodoFilter, TodoStatus } from "./todo-filter";

const lower = (text: string) => text.toLocaleLowerCase();
const memoTags = (item: TodoItem): string[] => (item.memoName ? [...memoInlineTags(item.sourceContent)] : []);

export function todoStatusOf(item: TodoItem, now: Date): TodoStatus {
  return item.checked || item.cancelled !== undefined ? "done" : taskGroupOf(item, now);
}

export function matchesTodoFilter(item: TodoItem, filter: TodoFilter, now: Date): boolean {
  const q = lower(filter.q.trim());
  if (q !== "" && !lower(item.text).includes(q) && !(item.memoName && lower(memoTitle(item.sourceContent)).includes(q))) return false;
  if (filter.lists.length > 0 && !filter.lists.includes(item.listUid ?? "")) return false;
  if (filter.tags.length > 0 && !memoTags(item).some((tag) => filter.tags.includes(tag))) return false;
  if (filter.sources.length > 0 && !filter.sources.some((s) => s === item.memoName || s === item.memoUid)) return false;
  if (filter.priorities.length > 0 && !filter.priorities.includes(item.priority ?? "none")) return false;
  if (filter.statuses.length > 0 && !filter.statuses.includes(todoStatusOf(item, now))) return false;
  return true;
}

const isOpen = (item: TodoItem) => item.text !== "" && !item.checked && item.cancelled === undefined;

export const countOpenInList = (items: readonly TodoItem[], listUid?: string): number =>
  items.filter((item) => isOpen(item) && (listUid === undefined || item.listUid === listUid)).length;

export const countOpenMatching = (items: readonly TodoItem[], filter: TodoFilter, now: Date): number =>
  items.filter((item) => isOpen(item) && matchesTodoFilter(item, filter, now)).length;

const searchTexts = new WeakMap<TodoItem, string>();

/** The text the search looks in: the task, its note and sub-tasks, its description, its memo's title and tags. */
function searchTextOf(item: TodoItem): string {
  let text = searchTexts.get(item);
  if (text === undefined) {
    const detail = item.memoName ? readTaskDetail(item.sourceContent, item.taskIndex) : null;
    text = lower(
      [
        item.text,
        ...(detail ? [detail.note, ...detail.subtasks.map((s) => s.text)] : []),
        item.description ?? "",
        item.memoName ? memoTitle(item.sourceContent) : "",
        ...memoTags(item),
      ].join("\n"),
    );
    searchTexts.set(item, text);
  }
  return text;
}

export function matchesSearch(item: TodoItem, query: string): boolean {
  const q = lower(query.trim());
  return q === "" || searchTextOf(item).includes(q);
}
