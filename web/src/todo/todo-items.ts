// The to-do records of a memo's top-level tasks, their keys, and the date tests of the to-do pages.
import { dateOnly, formatLocalDate } from "./dates";
import { FIRST_VALUE, firstPriority, stripTaskMarkers, type Priority } from "./markers";
import { parseTasks } from "./task-lines";
import { plainTaskText } from "./task-text";

export interface TodoItem {
  text: string;
  checked: boolean;
  taskIndex: number;
  memoName: string;
  memoUid: string;
  sourceContent: string;
  /** The note's text as last read, when `sourceContent` carries edits not yet written (the detail's draft). */
  storedContent?: string;
  due?: string;
  done?: string;
  cancelled?: string;
  start?: string;
  scheduled?: string;
  reminder?: string;
  repeat?: { raw: string };
  priority?: Priority;
  memoCreatedSec?: number;
  /** Transient tasks, which live outside rarid. */
  transientId?: string;
  description?: string;
  listUid?: string;
}

const VALUE_FIELDS = ["due", "done", "cancelled", "start", "scheduled", "reminder"] as const;

/** One record per task that no other task holds, with the first value of each marker of its line. */
export function tasksOfMemo(memo: { name: string; content: string; createdSec?: number }): TodoItem[] {
  const memoUid = memo.name.slice(memo.name.lastIndexOf("/") + 1);
  return parseTasks(memo.content)
    .filter((task) => !task.parentTask)
    .map((task) => {
      const item: TodoItem = {
        text: plainTaskText(stripTaskMarkers(task.content)),
        checked: task.checked,
        taskIndex: task.taskIndex,
        memoName: memo.name,
        memoUid,
        sourceContent: memo.content,
      };
      for (const field of VALUE_FIELDS) {
        const value = FIRST_VALUE[field].exec(task.content)?.[1];
        if (value !== undefined) item[field] = value;
      }
      const repeat = FIRST_VALUE.repeat.exec(task.content)?.[1];
      if (repeat !== undefined) item.repeat = { raw: repeat.trim() };
      const priority = firstPriority(task.content);
      if (priority) item.priority = priority;
      if (memo.createdSec !== undefined) item.memoCreatedSec = memo.createdSec;
      return item;
    });
}

/** "rarid/<uid>:<task index>", or "transient:<id>" for a transient task. */
export const taskKeyOf = (item: Pick<TodoItem, "memoName" | "taskIndex" | "transientId">): string =>
  item.transientId !== undefined ? `transient:${item.transientId}` : `${item.memoName}:${item.taskIndex}`;

const STALE_AFTER_SEC = 14 * 86_400;

export const isOverdue = (due: string | undefined, now: Date): boolean => due !== undefined && dateOnly(due) < formatLocalDate(now);

export function isForToday(item: Pick<TodoItem, "due" | "scheduled">, now: Date): boolean {
  const today = formatLocalDate(now);
  return (item.due !== undefined && dateOnly(item.due) === today) || (item.scheduled !== undefined && dateOnly(item.scheduled) <= today);
}

export const isNotStarted = (item: Pick<TodoItem, "start">, now: Date): boolean =>
  item.start !== undefined && dateOnly(item.start) > formatLocalDate(now);

/** An open task without dates in a memo made more than 14 days ago. */
export function isStaleTask(item: TodoItem, now: Date): boolean {
  if (item.checked || item.cancelled !== undefined || item.due || item.start || item.scheduled || item.memoCreatedSec === undefined)
    return false;
  return now.getTime() / 1000 - item.memoCreatedSec > STALE_AFTER_SEC;
}
