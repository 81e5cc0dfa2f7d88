import { parseFrontMatter } from "./front-matter";
import { isBlank, lineEndOf, splitLines, trimBlanksEnd } from "./lines";

const HEADING = /^ {0,3}#{1,6}(?:[ \t]|$)/;
const HASH_RUN = /#([^\s#]+)/g;
const LOCAL_TAG = /#([^\s#]\S*)/g;
const TAG_CHAR = /^[\p{L}\p{N}\p{S}_/-]$/u;
const GLUE_CHAR = /^[\p{L}\p{N}_./-]$/u;
const MAX_TAG_LENGTH = 100;

function distinct(items: Iterable<string>): string[] {
  return [...new Set(items)];
}

/** The tags of a memo written on this device: after every "#" that a non-blank, non-"#" character follows, the non-blank run; heading lines left out. */
export function localMemoTags(content: string): string[] {
  const out: string[] = [];
  for (const line of splitLines(content)) {
    if (HEADING.test(line.text)) continue;
    for (const m of line.text.matchAll(LOCAL_TAG)) out.push(m[1]);
  }
  return distinct(out);
}

/** The code points of a text, each with its offset. */
function codePoints(text: string): { ch: string; at: number }[] {
  const out: { ch: string; at: number }[] = [];
  let at = 0;
  for (const ch of text) {
    out.push({ ch, at });
    at += ch.length;
  }
  return out;
}

/** The tags of a line that holds nothing but tags ("#" and 1 to 100 tag characters, blanks between allowed), else none. */
function tagLine(text: string): string[] | undefined {
  const cps = codePoints(text);
  const tags: string[] = [];
  let i = 0;
  while (i < cps.length) {
    const c = cps[i].ch;
    if (c === " " || c === "\t") {
      i += 1;
      continue;
    }
    if (c !== "#") return undefined;
    let j = i + 1;
    while (j < cps.length && TAG_CHAR.test(cps[j].ch)) j += 1;
    if (j === i + 1 || j - i - 1 > MAX_TAG_LENGTH) return undefined;
    tags.push(
      cps
        .slice(i + 1, j)
        .map((p) => p.ch)
        .join(""),
    );
    i = j;
  }
  return tags.length > 0 ? tags : undefined;
}

/** The tags of the run at the end of a line, when that run is not glued to a word. */
function trailingRun(text: string): string[] {
  const cps = codePoints(text);
  const tags: string[] = [];
  let end = cps.length;
  let start = -1;
  for (;;) {
    while (end > 0 && (cps[end - 1].ch === " " || cps[end - 1].ch === "\t")) end -= 1;
    let j = end;
    while (j > 0 && TAG_CHAR.test(cps[j - 1].ch)) j -= 1;
    if (j === end || end - j > MAX_TAG_LENGTH || j === 0 || cps[j - 1].ch !== "#") break;
    tags.unshift(
      cps
        .slice(j, end)
        .map((p) => p.ch)
        .join(""),
    );
    start = j - 1;
    end = j - 1;
  }
  if (start < 0) return [];
  const before = cps[start - 1]?.ch;
  return before !== undefined && GLUE_CHAR.test(before) ? [] : tags;
}

export interface TagRun {
  tag: string;
  /** Offset of the "#" in the text. */
  index: number;
  /** Length of "#" and the tag. */
  length: number;
}

/** The tags of a run of text as the renderer draws them: "#" and 1 to 100 tag characters, the "#" not glued to a word before it. */
export function findInlineTags(text: string): TagRun[] {
  const cps = codePoints(text);
  const out: TagRun[] = [];
  let i = 0;
  while (i < cps.length) {
    const before = cps[i - 1]?.ch;
    if (cps[i].ch !== "#" || (before !== undefined && (GLUE_CHAR.test(before) || before === "#"))) {
      i += 1;
      continue;
    }
    let j = i + 1;
    while (j < cps.length && TAG_CHAR.test(cps[j].ch)) j += 1;
    const count = j - i - 1;
    if (count >= 1 && count <= MAX_TAG_LENGTH && cps[j]?.ch !== "#") {
      const end = j < cps.length ? cps[j].at : text.length;
      out.push({ tag: text.slice(cps[i + 1].at, end), index: cps[i].at, length: end - cps[i].at });
    }
    i = Math.max(j, i + 1);
  }
  return out;
}

/** The tags of the rendered tag row: lines of tags only, and the tag run at the end of the last non-empty line; duplicates dropped ignoring case. */
export function collectContentTags(content: string): string[] {
  const lines = splitLines(content);
  const found: string[] = [];
  for (const line of lines) found.push(...(tagLine(line.text) ?? []));
  const last = [...lines].reverse().find((l) => !isBlank(l.text));
  if (last) found.push(...trailingRun(last.text));
  const seen = new Set<string>();
  return found.filter((tag) => {
    const key = tag.toLowerCase();
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/** A tag as the interface writes it: trimmed, leading "#" removed, trimmed again, white space runs written "-"; empty when nothing is left. */
export function normalizeTag(tag: string): string {
  return tag.trim().replace(/^#+/, "").trim().replace(/\s+/g, "-");
}

/** Where the body starts and its first line. */
function firstBodyLine(content: string): { from: number; to: number; text: string } {
  const from = parseFrontMatter(content).to;
  const nl = content.indexOf("\n", from);
  const end = nl < 0 ? content.length : nl;
  const to = end > from && content[end - 1] === "\r" ? end - 1 : end;
  return { from, to, text: content.slice(from, to) };
}

function hashRuns(text: string): string[] {
  return [...text.matchAll(HASH_RUN)].map((m) => m[1]);
}

/** The inline tags of the first body line (after the front matter), without their "#". */
export function memoInlineTags(content: string): Set<string> {
  return new Set(hashRuns(firstBodyLine(content).text));
}

function newTags(tags: readonly string[], present: ReadonlySet<string>): string[] {
  return distinct(tags.map(normalizeTag)).filter((t) => t !== "" && !present.has(t));
}

/** Writes the tags that the first body line lacks onto it (after a blank when it holds a tag already), else as a new first body line. */
export function addInlineTags(content: string, tags: readonly string[]): string {
  const line = firstBodyLine(content);
  const present = new Set(hashRuns(line.text));
  const add = newTags(tags, present);
  if (add.length === 0) return content;
  const text = add.map((t) => `#${t}`).join(" ");
  if (present.size > 0) return content.slice(0, line.from) + `${trimBlanksEnd(line.text)} ${text}` + content.slice(line.to);
  const rest = content.slice(line.from);
  return content.slice(0, line.from) + text + (rest === "" ? "" : lineEndOf(content)) + rest;
}

/** Appends the tags the body lacks: onto its last line when that holds only tags, else on a new line after a blank line. */
export function appendTagsAtEnd(content: string, tags: readonly string[]): string {
  const from = parseFrontMatter(content).to;
  const body = content.slice(from);
  const add = newTags(tags, new Set(hashRuns(body)));
  if (add.length === 0) return content;
  const text = add.map((t) => `#${t}`).join(" ");
  const head = content.slice(0, from);
  const kept = body.trimEnd();
  if (kept === "") return head + text;
  const lastLine = kept.slice(kept.lastIndexOf("\n") + 1);
  if (tagLine(lastLine)) return `${head}${kept} ${text}${body.slice(kept.length)}`;
  const eol = lineEndOf(content);
  return `${head}${kept}${eol}${eol}${text}${body.slice(kept.length)}`;
}
