// The plain texts the to-do pages show: a task's title without Markdown, the title of its memo,
// where the title ends on its line, and the content of a memo linking back to a task's memo.
import { stripWikiLinks } from "../notes";
import { taskMetaRanges } from "./markers";
import { matchTaskLine, splitContentLines, taskLineNumber, TASK_LINE_PATTERN, withoutCr } from "./task-lines";

const IMAGE = /!\[[^\]]*\]\([^)]*\)\s*/g;
const LINK = /\[([^\]]*)\]\([^)]*\)/g;
/** A pair of marks around text that holds no mark character and starts and ends with a non-blank. */
const wrapped = (mark: string, char: string) => new RegExp(`${mark}([^${char}\\s](?:[^${char}]*[^${char}\\s])?)${mark}`, "g");
const EMPHASIS = [wrapped("\\*\\*", "*"), wrapped("__", "_"), wrapped("~~", "~"), wrapped("==", "=")];
const CODE = /`([^`]+)`/g;
const STAR = wrapped("\\*", "*");

/** The text without memo links, images, links and inline marks, blanks collapsed, trimmed. */
export function plainTaskText(text: string): string {
  let out = stripWikiLinks(text).replace(IMAGE, "").replace(LINK, "$1");
  for (const pattern of EMPHASIS) out = out.replace(pattern, "$1");
  return out.replace(CODE, "$1").replace(STAR, "$1").replace(/ {2,}/g, " ").trim();
}

/** The offset in the content just after the task's title (before its trailing marker runs), or null. */
export function taskTitleEnd(content: string, taskIndex: number): number | null {
  const lineNumber = taskLineNumber(content, taskIndex);
  const lines = splitContentLines(content);
  const match = matchTaskLine(lines[lineNumber]);
  if (lineNumber < 0 || !match) return null;
  const rest = match.rest;
  let end = rest.length;
  for (const run of taskMetaRanges(rest).reverse()) {
    if (rest.slice(run.end, end).trim() !== "") break;
    end = run.start;
  }
  while (end > 0 && (rest[end - 1] === " " || rest[end - 1] === "\t")) end -= 1;
  let before = 0;
  for (let n = 0; n < lineNumber; n += 1) before += lines[n]!.length + 1;
  return before + match.prefix.length + 3 + end;
}

const TAGS_ONLY = /^(?:\s*#[\p{L}\p{N}\p{S}_/-]{1,100})+\s*$/u;
const BARE_HEADING = /^#{1,6}$/;
const SIGN_LINE = /^(?:>\s*)*[☐☑]/;
const TITLE_LENGTH = 24;

/** The first plain line of a memo (no task, sub-task, tag or bare heading line), cut to 24 characters. */
export function memoTitle(content: string): string {
  for (const raw of splitContentLines(content)) {
    const line = withoutCr(raw).text.trim();
    if (line === "" || TASK_LINE_PATTERN.test(line) || SIGN_LINE.test(line) || TAGS_ONLY.test(line) || BARE_HEADING.test(line)) continue;
    const bare = line.replace(/^>+\s*/, "").replace(/^(?:#{1,6}\s+|[-*+]\s+)/, "");
    const title = plainTaskText(bare);
    if (title === "") continue;
    return title.length <= TITLE_LENGTH ? title : `${title.slice(0, TITLE_LENGTH - 1)}…`;
  }
  return "";
}

/** The content of a new memo: the text, a blank line and a link to the memo `uid` titled `title`. */
export function taskWithBackLink(text: string, uid: string, title: string): string {
  const clean = title.replace(/[\]|]/g, "").replace(/\s+/g, " ").trim().slice(0, TITLE_LENGTH);
  const link = clean === "" ? `[[memo:${uid}]]` : `[[memo:${uid}|${clean}]]`;
  return `${text.trim()}\n\n${link}`;
}
