// The tasks last extracted from each memo, kept while the content they came from is unchanged, so that
// only changed rarid are parsed again.
import { tasksOfMemo, type TodoItem } from "../todo-items";

export const MEMO_TASK_CACHE_LIMIT = 6000;

export const memoTaskCache = new Map<string, { content: string; items: TodoItem[] }>();

/** The memo's top-level tasks, from the cache when its content is the one they were read from. */
export function memoTasks(memo: { name: string; content: string; createdSec?: number }): TodoItem[] {
  const cached = memoTaskCache.get(memo.name);
  if (cached && cached.content === memo.content) return cached.items;
  const items = tasksOfMemo(memo);
  if (memoTaskCache.size >= MEMO_TASK_CACHE_LIMIT) memoTaskCache.clear();
  memoTaskCache.set(memo.name, { content: memo.content, items });
  return items;
}
