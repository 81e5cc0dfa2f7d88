// What a row reads from its memo's content, kept per content: rows are drawn again and again while the
// list scrolls and the collection grows, and the content of a memo rarely changes in between.
import type { Subtask } from "../task-detail";
import { readTaskDetail } from "../task-detail";
import { memoTitle } from "../task-text";

/** Contents held at most; the whole cache is emptied when it is full. */
const CONTENT_LIMIT = 6000;

/** `compute` of a text, made once per text (until the cache is emptied). */
function perText<V>(compute: (text: string) => V): (text: string) => V {
  const made = new Map<string, V>();
  return (text) => {
    let value = made.get(text);
    if (value === undefined && !made.has(text)) {
      value = compute(text);
      if (made.size >= CONTENT_LIMIT) made.clear();
      made.set(text, value);
    }
    return value as V;
  };
}

/**
 * A line a task's detail block can start with: deeper than some task line, so indented, and a quote
 * or task-shaped line. Content without one holds no detail block, and needs no parse to say so.
 */
const BLOCK_LINE = /^[^\S\n]+(?:>|(?:[-*+]|\d{1,9}[.)])[^\S\n]+\[[ xX]\])/m;
const NO_SUBTASKS: readonly Subtask[] = [];

const detailsOf = perText((content) => (BLOCK_LINE.test(content) ? new Map<number, readonly Subtask[]>() : null));

/** The sub-tasks of a memo's task, read once per content and task. */
export function memoSubtasks(content: string, taskIndex: number): readonly Subtask[] {
  const details = detailsOf(content);
  if (!details) return NO_SUBTASKS;
  let subtasks = details.get(taskIndex);
  if (!subtasks) {
    subtasks = readTaskDetail(content, taskIndex).subtasks;
    details.set(taskIndex, subtasks);
  }
  return subtasks;
}

/** The title of a memo, read once per content. */
export const memoTitleOf = perText(memoTitle);
