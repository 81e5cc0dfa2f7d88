// The detail block under a task line: sub-tasks, note lines and images, as quote lines and
// task-shaped lines indented deeper than the task.
import { imageMarker, imageMarkerLineName } from "../notes";
import { leadingSpace, splitContentLines, taskLineNumber, withoutCr } from "./task-lines";

export interface Subtask {
  text: string;
  done: boolean;
}

export interface TaskDetail {
  subtasks: Subtask[];
  images: string[];
  note: string;
}

export const EMPTY_DETAIL: TaskDetail = { subtasks: [], images: [], note: "" };

const QUOTE_LINE = /^\s*>\s?(.*)$/;
const TASK_SHAPED_LINE = /^\s*(?:[-*+]|\d{1,9}[.)])\s+\[([ xX])\]\s*(.*)$/;
const OPEN_SIGN = "☐";
const DONE_SIGN = "☑";

/** The plain text of a block line (a sub-task as its sign and text), or null for a line of neither kind. */
function blockLineText(line: string): string | null {
  const { text } = withoutCr(line);
  const task = TASK_SHAPED_LINE.exec(text);
  if (task) return `${task[1] === " " ? OPEN_SIGN : DONE_SIGN} ${task[2]}`;
  const quote = QUOTE_LINE.exec(text);
  return quote ? quote[1]! : null;
}

/** The lines [from, to) of the detail block of the task on line `taskLine`; from === to when it has none. */
export function detailBlock(lines: readonly string[], taskLine: number): { from: number; to: number; indentation: number } {
  const from = taskLine + 1;
  const first = lines[from];
  const taskIndent = leadingSpace(withoutCr(lines[taskLine] ?? "").text);
  if (first === undefined || blockLineText(first) === null) return { from, to: from, indentation: taskIndent };
  const indentation = leadingSpace(withoutCr(first).text);
  if (indentation <= taskIndent) return { from, to: from, indentation: taskIndent };
  let to = from + 1;
  while (to < lines.length && blockLineText(lines[to]!) !== null && leadingSpace(withoutCr(lines[to]!).text) === indentation) to += 1;
  return { from, to, indentation };
}

/** Sorts plain lines into sub-tasks, images and note lines; trailing empty note lines are dropped. */
export function parseTaskDetail(lines: readonly string[]): TaskDetail {
  const detail: TaskDetail = { subtasks: [], images: [], note: "" };
  const note: string[] = [];
  for (const raw of lines) {
    const line = raw.trimEnd();
    if (line.startsWith(OPEN_SIGN) || line.startsWith(DONE_SIGN)) {
      detail.subtasks.push({ text: line.slice(1).trim(), done: line.startsWith(DONE_SIGN) });
      continue;
    }
    const image = imageMarkerLineName(line);
    if (image !== null) detail.images.push(image);
    else note.push(line);
  }
  while (note.length > 0 && note[note.length - 1] === "") note.pop();
  detail.note = note.join("\n");
  return detail;
}

/** The detail of the task at an index; empty when the index is out of range or the task has no block. */
export function readTaskDetail(content: string, taskIndex: number): TaskDetail {
  const lineNumber = taskLineNumber(content, taskIndex);
  if (lineNumber < 0) return { ...EMPTY_DETAIL, subtasks: [], images: [] };
  const lines = splitContentLines(content);
  const { from, to } = detailBlock(lines, lineNumber);
  return parseTaskDetail(lines.slice(from, to).map((line) => blockLineText(line) ?? ""));
}

function noteLines(note: string): string[] {
  const text = note.replace(/\r\n?/g, "\n").trimEnd();
  return text === "" ? [] : text.split("\n").map((line) => line.trimEnd());
}

/** The plain form: note lines, image markers, then sub-tasks with their signs. */
export function taskDetailLines(detail: TaskDetail): string[] {
  return [
    ...noteLines(detail.note),
    ...detail.images.map((name) => imageMarker(name)),
    ...detail.subtasks.map((s) => `${s.done ? DONE_SIGN : OPEN_SIGN} ${s.text}`),
  ];
}

/** The written block: sub-tasks as task items, note lines and images as quote lines, each indented and ended by `cr`. */
export function taskDetailMarkdown(detail: TaskDetail, indent: string, cr = ""): string[] {
  const lines = [
    ...detail.subtasks.filter((s) => s.text.trim() !== "").map((s) => `- [${s.done ? "x" : " "}] ${s.text}`),
    ...noteLines(detail.note).map((line) => (line === "" ? ">" : `> ${line}`)),
    ...detail.images.map((name) => `> ${imageMarker(name)}`),
  ];
  return lines.map((line) => `${indent}${line}${cr}`);
}
