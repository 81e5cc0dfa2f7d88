// Which lines of a memo are tasks: the task list items of the GFM parse, numbered in document
// order, and the line pattern every rewrite matches.
import type { List, ListItem, Nodes } from "mdast";
import remarkGfm from "remark-gfm";
import remarkParse from "remark-parse";
import { unified } from "unified";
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

let parser: ReturnType<typeof makeParser> | undefined;
const makeParser = () => unified().use(remarkParse).use(remarkGfm);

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

interface FoundItem {
  item: ListItem;
  parentTask: boolean;
}

/** Every task list item, depth first, each before the items nested in it. */
function taskItems(content: string): FoundItem[] {
  const out: FoundItem[] = [];
  const walk = (node: Nodes, insideTask: boolean) => {
    let inside = insideTask;
    if (node.type === "listItem" && typeof node.checked === "boolean") {
      out.push({ item: node, parentTask: insideTask });
      inside = true;
    }
    if ("children" in node) for (const child of node.children as Nodes[]) walk(child, inside);
  };
  // A cheap test first: most rarid hold no box at all.
  if (/\[(?:[ \txX\n]|\r\n)\]/.test(content)) walk((parser ??= makeParser()).parse(content), false);
  return out;
}

const startLine = (item: ListItem | List) => (item.position?.start.line ?? 1) - 1;

export function parseTaskLines(content: string): { lineNumber: number; checked: boolean }[] {
  return taskItems(content).map(({ item }) => ({ lineNumber: startLine(item), checked: item.checked === true }));
}

export function parseTasks(content: string): TaskLineInfo[] {
  const items = taskItems(content);
  if (items.length === 0) return [];
  const lines = splitContentLines(content);
  return items.map(({ item, parentTask }, taskIndex) => {
    const lineNumber = startLine(item);
    const line = lines[lineNumber] ?? "";
    const match = matchTaskLine(line);
    return {
      lineNumber,
      taskIndex,
      checked: item.checked === true,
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
