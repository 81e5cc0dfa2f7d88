// The memo side of a bulk action: per memo, the selected tasks applied from the highest index
// down, so the lower indexes stay valid, starting from the text of the first selected task of it.
import { formatLocalDate } from "../dates";
import { deleteTask, setTaskField, toggleTaskAt } from "../task-write";
import type { TodoItem } from "../todo-items";
import type { MemoChange } from "./memo-changes";

export type BulkAction = "today" | "complete" | "delete";

function applyOne(action: BulkAction, content: string, taskIndex: number, now: Date): string {
  if (action === "today") return setTaskField(content, taskIndex, "scheduled", formatLocalDate(now));
  if (action === "complete") return toggleTaskAt(content, taskIndex, true, now);
  return deleteTask(content, taskIndex);
}

export function bulkMemoChanges(items: readonly TodoItem[], action: BulkAction, now: Date): MemoChange[] {
  const byMemo = new Map<string, { before: string; indexes: number[] }>();
  for (const item of items) {
    if (item.transientId !== undefined || !item.memoName) continue;
    const entry = byMemo.get(item.memoName) ?? { before: item.sourceContent, indexes: [] };
    entry.indexes.push(item.taskIndex);
    byMemo.set(item.memoName, entry);
  }
  return [...byMemo].map(([memoName, { before, indexes }]) => ({
    memoName,
    before,
    after: [...new Set(indexes)].sort((a, b) => b - a).reduce((content, index) => applyOne(action, content, index, now), before),
  }));
}
