// The rewrites of one task in a memo's content. Each answers the new content, or the content
// unchanged when the task is not found or its line does not match the line pattern; only the
// task's own lines change.
import { formatLocalDate } from "./dates";
import { PRIORITY_LEVELS, PRIORITY_MARKERS, withoutPriorityMarkers, type DateField, type Priority } from "./markers";
import { nextOccurrenceLine } from "./occurrence";
import { detailBlock, taskDetailMarkdown, type TaskDetail } from "./task-detail";
import { matchTaskLine, parseTaskLines, splitContentLines, taskLineNumber, withoutCr, type LineMatch } from "./task-lines";
import { formatTaskMeta, isStamped, parseTaskMeta, type TaskMeta } from "./task-meta";

export type LineRewrite = (meta: TaskMeta) => { meta: TaskMeta; checked: boolean };

const writtenLine = (match: LineMatch, meta: TaskMeta, checked: boolean) =>
  `${match.prefix}[${checked ? "x" : " "}]${formatTaskMeta(meta)}${match.cr}`;

/** The content with line `lineNumber` rewritten from its meta. */
function rewriteLine(content: string, lineNumber: number, rewrite: LineRewrite): string {
  const lines = splitContentLines(content);
  const match = matchTaskLine(lines[lineNumber]);
  if (!match) return content;
  const { meta, checked } = rewrite(parseTaskMeta(match.rest));
  lines[lineNumber] = writtenLine(match, meta, checked);
  return lines.join("\n");
}

export function updateTaskLine(content: string, taskIndex: number, rewrite: LineRewrite): string {
  const lineNumber = taskLineNumber(content, taskIndex);
  return lineNumber < 0 ? content : rewriteLine(content, lineNumber, rewrite);
}

/** A rewrite of the meta alone: the box follows the stamps. */
const metaOnly =
  (change: (meta: TaskMeta) => TaskMeta): LineRewrite =>
  (meta) => {
    const next = change(meta);
    return { meta: next, checked: isStamped(next) };
  };

function withField(meta: TaskMeta, field: keyof Omit<TaskMeta, "body">, value: string | null | undefined): TaskMeta {
  const next = { ...meta };
  if (value === null || value === undefined || value === "") delete next[field];
  else next[field] = value;
  return next;
}

/** Ticks (stamping today) or unticks a task line; ticking an open repeating task adds its next occurrence under it. */
export function toggleTaskLine(content: string, lineNumber: number, checked: boolean, now: Date = new Date()): string {
  const lines = splitContentLines(content);
  const match = matchTaskLine(lines[lineNumber]);
  if (!match) return content;
  const meta = parseTaskMeta(match.rest);
  const next = withField(withField(meta, "cancelled", null), "done", checked ? formatLocalDate(now) : null);
  lines[lineNumber] = writtenLine(match, next, checked);
  const repeated = checked && match.mark === " " ? nextOccurrenceLine(match.prefix, meta, now, match.cr) : null;
  if (repeated !== null) lines.splice(detailBlock(lines, lineNumber).to, 0, repeated);
  return lines.join("\n");
}

export function toggleTaskAt(content: string, taskIndex: number, checked: boolean, now: Date = new Date()): string {
  const lineNumber = taskLineNumber(content, taskIndex);
  return lineNumber < 0 ? content : toggleTaskLine(content, lineNumber, checked, now);
}

/** Ticks the box with a cancelled stamp of today; a repeating task makes no next occurrence. */
export function cancelTask(content: string, taskIndex: number, now: Date = new Date()): string {
  return updateTaskLine(content, taskIndex, (meta) => ({
    meta: withField(withField(meta, "done", null), "cancelled", formatLocalDate(now)),
    checked: true,
  }));
}

export function setTaskField(content: string, taskIndex: number, field: DateField, value: string | null): string {
  return updateTaskLine(
    content,
    taskIndex,
    metaOnly((meta) => withField(meta, field, value)),
  );
}

export const setTaskDue = (content: string, taskIndex: number, value: string | null): string =>
  setTaskField(content, taskIndex, "due", value);

export function setTaskReminder(content: string, taskIndex: number, value: string | null): string {
  return updateTaskLine(
    content,
    taskIndex,
    metaOnly((meta) => withField(meta, "reminder", value?.trim())),
  );
}

export function setTaskRepeat(content: string, taskIndex: number, rule: string | null): string {
  return updateTaskLine(
    content,
    taskIndex,
    metaOnly((meta) => withField(meta, "repeat", rule?.trim())),
  );
}

export const clearRepeat = (content: string, taskIndex: number): string => setTaskRepeat(content, taskIndex, null);

export function setTaskPriority(content: string, taskIndex: number, level: Priority | null): string {
  return updateTaskLine(
    content,
    taskIndex,
    metaOnly((meta) => {
      const body = withoutPriorityMarkers(meta.body).trimEnd();
      return { ...meta, body: level ? `${body} ${PRIORITY_MARKERS[level]}` : body };
    }),
  );
}

/** The first priority marker the body holds, in the order of the levels. */
function keptPriority(body: string): Priority | undefined {
  return PRIORITY_LEVELS.find((level) => body.includes(PRIORITY_MARKERS[level]));
}

export function renameTask(content: string, taskIndex: number, title: string): string {
  const clean = title.replace(/\s+/g, " ").trim();
  if (clean === "") return content;
  return updateTaskLine(
    content,
    taskIndex,
    metaOnly((meta) => {
      const priority = keptPriority(meta.body);
      const lead = /^\s*/.exec(meta.body)![0];
      return { ...meta, body: `${lead}${clean}${priority ? ` ${PRIORITY_MARKERS[priority]}` : ""}` };
    }),
  );
}

export function writeTaskDetail(content: string, taskIndex: number, detail: TaskDetail): string {
  const lineNumber = taskLineNumber(content, taskIndex);
  const lines = splitContentLines(content);
  const match = matchTaskLine(lines[lineNumber]);
  if (lineNumber < 0 || !match) return content;
  const block = detailBlock(lines, lineNumber);
  const indentation = block.to > block.from ? block.indentation : block.indentation + 2;
  lines.splice(block.from, block.to - block.from, ...taskDetailMarkdown(detail, " ".repeat(indentation), match.cr));
  return lines.join("\n");
}

const isBlankLine = (line: string | undefined) => line !== undefined && withoutCr(line).text.trim() === "";

/** The lines a removed task takes with it: its line, its detail block and one following blank line. */
function removedRange(lines: readonly string[], lineNumber: number): { from: number; to: number } {
  const { to } = detailBlock(lines, lineNumber);
  return { from: lineNumber, to: isBlankLine(lines[to]) ? to + 1 : to };
}

export function deleteTask(content: string, taskIndex: number): string {
  const lineNumber = taskLineNumber(content, taskIndex);
  if (lineNumber < 0) return content;
  const lines = splitContentLines(content);
  const { from, to } = removedRange(lines, lineNumber);
  lines.splice(from, to - from);
  return lines.join("\n");
}

/** Removes every ticked task (nested and cancelled ones too) with its block and one following blank line. */
export function removeCompletedTasks(content: string): string {
  const done = parseTaskLines(content).filter((task) => task.checked);
  if (done.length === 0) return content;
  const lines = splitContentLines(content);
  const removed = new Array<boolean>(lines.length).fill(false);
  for (const { lineNumber } of done) {
    if (removed[lineNumber]) continue;
    const { from, to } = removedRange(lines, lineNumber);
    removed.fill(true, from, to);
  }
  return lines.filter((_, n) => !removed[n]).join("\n");
}

/** Adds an open task at the end: on the next line after a task line, else after a blank line. */
export function appendTask(content: string, text: string): string {
  const clean = text.replace(/\s+/g, " ").trim();
  if (clean === "") return content;
  const kept = content.trimEnd();
  if (kept === "") return `- [ ] ${clean}`;
  const last = kept.slice(kept.lastIndexOf("\n") + 1);
  return `${kept}${matchTaskLine(last) ? "\n" : "\n\n"}- [ ] ${clean}`;
}
