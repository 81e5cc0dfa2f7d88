// Which lines of a memo are tasks: the task list items of the GFM parse, numbered in document
// order, and the line pattern every rewrite matches.
import { parse, postprocess, preprocess } from "micromark";
import { gfm } from "micromark-extension-gfm";
import { parseTaskMeta, type TaskMeta } from "./task-meta";

/** Prefix (white space, one optional quote run, list marker, white space), box mark, rest of the line. */
export const TASK_LINE_PATTERN = /^(\s*(?:>+\s*)?(?:[-*+]|\d{1,9}[.)])\s+)\[([ xX])\](.*)$/;

export interface TaskLineInfo {
  lineNumber: number;
  taskIndex: number;
  checked: boolean;
  /** The text after the box and the white space behind it; "" when the line does not match the pattern. */
  content: string;
  indentation: number;
  /** Some ancestor list item is itself a task. */
  parentTask: boolean;
}

export interface TaskLineAt {
  lineNumber: number;
  prefix: string;
  mark: string;
  meta: TaskMeta;
  cr: string;
}

export interface LineMatch {
  prefix: string;
  mark: string;
  rest: string;
  cr: string;
}

/** The content's lines split at "\n"; a line keeps its "\r". */
export const splitContentLines = (content: string): string[] => content.split("\n");

/** A line without its "\r", and the "\r". */
export function withoutCr(line: string): { text: string; cr: string } {
  return line.endsWith("\r") ? { text: line.slice(0, -1), cr: "\r" } : { text: line, cr: "" };
}

/** The line's match against the line pattern, or null. */
export function matchTaskLine(line: string | undefined): LineMatch | null {
  if (line === undefined) return null;
  const { text, cr } = withoutCr(line);
  const m = TASK_LINE_PATTERN.exec(text);
  return m ? { prefix: m[1]!, mark: m[2]!, rest: m[3]!, cr } : null;
}

export const leadingSpace = (text: string): number => /^\s*/.exec(text)![0].length;

type MarkdownParser = ReturnType<typeof parse>;
let markdown: MarkdownParser | undefined;

/**
 * The GFM parser the renderer uses, made once (combining its extensions costs about as much as a
 * parse). A parse records the content's definitions and lazy lines on it: they start empty each time.
 */
function gfmParser(): MarkdownParser {
  markdown ??= parse({ extensions: [gfm()] });
  markdown.defined = [];
  markdown.lazy = {};
  return markdown;
}

interface FoundItem {
  lineNumber: number;
  checked: boolean;
  parentTask: boolean;
}

/**
 * Every task list item, depth first, each before the items nested in it. The parser's events are
 * read without building a tree: a list item starts at its prefix and is a task when its first
 * content is a task box.
 */
function taskItems(content: string): FoundItem[] {
  const out: FoundItem[] = [];
  // A cheap test first: most rarid hold no box at all.
  if (!/\[(?:[ \txX\n]|\r\n)\]/.test(content)) return out;
  const events = postprocess(
    gfmParser()
      .document()
      .write(preprocess()(content, undefined, true)),
  );
  // Per open list, its current item: where it starts and whether it is a task.
  const lists: ({ line: number; task: boolean } | null)[] = [];
  for (const [kind, token] of events) {
    const type = token.type as string;
    if (type === "listOrdered" || type === "listUnordered") {
      if (kind === "enter") lists.push(null);
      else lists.pop();
    } else if (kind === "enter" && type === "listItemPrefix" && lists.length > 0) {
      lists[lists.length - 1] = { line: token.start.line - 1, task: false };
    } else if (kind === "enter" && (type === "taskListCheckValueChecked" || type === "taskListCheckValueUnchecked")) {
      const item = lists[lists.length - 1];
      if (!item) continue;
      item.task = true;
      out.push({
        lineNumber: item.line,
        checked: type === "taskListCheckValueChecked",
        parentTask: lists.slice(0, -1).some((i) => i?.task),
      });
    }
  }
  return out;
}

export function parseTaskLines(content: string): { lineNumber: number; checked: boolean }[] {
  return taskItems(content).map(({ lineNumber, checked }) => ({ lineNumber, checked }));
}

export function parseTasks(content: string): TaskLineInfo[] {
  const items = taskItems(content);
  if (items.length === 0) return [];
  const lines = splitContentLines(content);
  return items.map(({ lineNumber, checked, parentTask }, taskIndex) => {
    const line = lines[lineNumber] ?? "";
    const match = matchTaskLine(line);
    return {
      lineNumber,
      taskIndex,
      checked,
      content: match ? match.rest.replace(/^\s+/, "") : "",
      indentation: leadingSpace(withoutCr(line).text),
      parentTask,
    };
  });
}

export function taskLineNumber(content: string, taskIndex: number): number {
  return parseTaskLines(content)[taskIndex]?.lineNumber ?? -1;
}

export function taskLineAt(content: string, taskIndex: number): TaskLineAt | null {
  const lineNumber = taskLineNumber(content, taskIndex);
  const match = matchTaskLine(splitContentLines(content)[lineNumber]);
  if (!match) return null;
  return { lineNumber, prefix: match.prefix, mark: match.mark, meta: parseTaskMeta(match.rest), cr: match.cr };
}

export function taskStats(content: string): { total: number; completed: number; incomplete: number } {
  const tasks = parseTaskLines(content);
  const completed = tasks.filter((task) => task.checked).length;
  return { total: tasks.length, completed, incomplete: tasks.length - completed };
}

export const hasCompletedTasks = (content: string): boolean => parseTaskLines(content).some((task) => task.checked);
