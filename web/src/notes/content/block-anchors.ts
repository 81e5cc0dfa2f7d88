import { fencedLines } from "./code-mask";
import { parseFrontMatter } from "./front-matter";
import { isBlank, splitLines, trimBlanksEnd } from "./lines";

const HEADING = /^ {0,3}#{1,6}(?:[ \t]|$)/;
const QUOTE = /^ {0,3}>/;
const LIST_ITEM = /^ {0,3}(?:[-*+]|\d+[.)])[ \t]/;

function isIdChar(c: string): boolean {
  return (c >= "0" && c <= "9") || (c >= "A" && c <= "Z") || (c >= "a" && c <= "z") || c === "-";
}

/** Where a line's anchor ("^" and an id at its end, after a blank or at the line start) begins, or -1. */
function anchorStart(text: string): number {
  const t = trimBlanksEnd(text);
  let i = t.length;
  while (i > 0 && isIdChar(t[i - 1])) i -= 1;
  if (i === t.length || t[i] === "-" || t[i - 1] !== "^") return -1;
  const before = t[i - 2];
  return before === undefined || before === " " || before === "\t" ? i - 1 : -1;
}

/** The id of a line's anchor, without its "^". */
export function lineAnchor(text: string): string | undefined {
  const at = anchorStart(text);
  return at < 0 ? undefined : trimBlanksEnd(text).slice(at + 1);
}

/** The line without its anchor, trailing blanks removed. */
export function lineWithoutAnchor(text: string): string {
  const at = anchorStart(text);
  return trimBlanksEnd(at < 0 ? text : text.slice(0, at));
}

const PREVIEW_MARKS = [/^#{1,6}(?:[ \t]+|$)/, /^>[ \t]*/, /^(?:[-*+]|\d+[.)])[ \t]+/, /^\[[ xX]\][ \t]*/];

/** A line as a preview: its anchor removed, then heading, quote and list marks and task boxes stripped from the start. */
export function linePreview(text: string): string {
  let s = lineWithoutAnchor(text).trim();
  for (;;) {
    const before = s;
    for (const mark of PREVIEW_MARKS) s = s.replace(mark, "").trimStart();
    if (s === before) return s;
  }
}

type BlockKind = "heading" | "block";

/** A block of lines, by 0-based line index (inclusive). */
interface Block {
  first: number;
  last: number;
  kind: BlockKind;
}

interface Layout {
  texts: string[];
  blocks: Block[];
  /** For each line, the index of its block, or -1 outside every block. */
  blockOf: number[];
  /** For each line, its anchor id when it may carry one. */
  anchors: (string | undefined)[];
}

function layout(content: string): Layout {
  const lines = splitLines(content);
  const texts = lines.map((l) => l.text);
  const fenced = fencedLines(lines);
  const fm = parseFrontMatter(content);
  const fmEnd = fm.kind === "ok" ? fm.from + fm.rawBlock.length : 0;
  const excluded = lines.map((l, n) => fenced[n] || l.from < fmEnd);
  const empty = (n: number) => excluded[n] || isBlank(texts[n]);
  const blocks: Block[] = [];
  const blockOf = new Array<number>(lines.length).fill(-1);
  let n = 0;
  while (n < lines.length) {
    if (empty(n)) {
      n += 1;
      continue;
    }
    const text = texts[n];
    let last = n;
    let kind: BlockKind = "block";
    if (HEADING.test(text)) {
      kind = "heading";
    } else if (QUOTE.test(text)) {
      while (last + 1 < lines.length && !empty(last + 1) && QUOTE.test(texts[last + 1])) last += 1;
    } else {
      const list = LIST_ITEM.test(text);
      const stops = (t: string) => HEADING.test(t) || LIST_ITEM.test(t) || (!list && QUOTE.test(t));
      while (last + 1 < lines.length && !empty(last + 1) && !stops(texts[last + 1])) last += 1;
    }
    for (let k = n; k <= last; k += 1) blockOf[k] = blocks.length;
    blocks.push({ first: n, last, kind });
    n = last + 1;
  }
  const anchors = texts.map((t, k) => (excluded[k] ? undefined : lineAnchor(t)));
  return { texts, blocks, blockOf, anchors };
}

/** The id of an anchor given with or without its "^". */
function bareId(anchor: string): string {
  return anchor.startsWith("^") ? anchor.slice(1) : anchor;
}

/** The text of the block that carries the anchor (the anchor taken off its line), trimmed; none when no line carries it. */
export function blockTextForAnchor(content: string, anchor: string): string | undefined {
  const id = bareId(anchor);
  const { texts, blocks, blockOf, anchors } = layout(content);
  const n = anchors.indexOf(id);
  if (id === "" || n < 0) return undefined;
  const block = blocks[blockOf[n]];
  const lines = texts.slice(block.first, block.last + 1);
  lines[n - block.first] = lineWithoutAnchor(lines[n - block.first]);
  return lines.join("\n").trim();
}

/** "^h" (headings) or "^b" and the 1-based line number; "-2", "-3", ... appended while that anchor exists. */
function generatedAnchor(kind: BlockKind, line: number, existing: ReadonlySet<string>): string {
  const base = `${kind === "heading" ? "h" : "b"}${line}`;
  if (!existing.has(base)) return `^${base}`;
  let k = 2;
  while (existing.has(`${base}-${k}`)) k += 1;
  return `^${base}-${k}`;
}

function existingIds(texts: readonly string[]): Set<string> {
  const ids = new Set<string>();
  for (const t of texts) {
    const id = lineAnchor(t);
    if (id !== undefined) ids.add(id);
  }
  return ids;
}

function blockPreview(texts: readonly string[], block: Block): string {
  for (let k = block.first; k <= block.last; k += 1) {
    const p = linePreview(texts[k]);
    if (p !== "") return p;
  }
  return "";
}

export interface AnchorEntry {
  /** With its "^". */
  anchor: string;
  /** 1-based. */
  line: number;
  preview: string;
  hasId: boolean;
  kind: BlockKind;
}

/** The anchors a link may point at, in line order: every heading, and every anchor a line of another block carries. */
export function listAnchors(content: string, max = 50): AnchorEntry[] {
  const { texts, blocks, anchors } = layout(content);
  const existing = existingIds(texts);
  const out: AnchorEntry[] = [];
  for (const block of blocks) {
    if (block.kind === "heading") {
      const id = anchors[block.first];
      out.push({
        anchor: id !== undefined ? `^${id}` : generatedAnchor("heading", block.first + 1, existing),
        line: block.first + 1,
        preview: linePreview(texts[block.first]),
        hasId: id !== undefined,
        kind: "heading",
      });
    } else {
      for (let k = block.first; k <= block.last; k += 1) {
        const id = anchors[k];
        if (id !== undefined) out.push({ anchor: `^${id}`, line: k + 1, preview: blockPreview(texts, block), hasId: true, kind: "block" });
      }
    }
    if (out.length >= max) return out.slice(0, max);
  }
  return out;
}

export interface EnsuredAnchor {
  anchor: string;
  /** 1-based. */
  line: number;
  lineText: string;
  changed: boolean;
}

/**
 * The anchor of the block at a 1-based line: the first one its lines carry, or a new one for its last line
 * (`changed`: the caller writes `lineText` back). None when the line is in no block.
 */
export function ensureBlockAnchor(content: string, line: number): EnsuredAnchor | undefined {
  const { texts, blocks, blockOf, anchors } = layout(content);
  const index = blockOf[line - 1];
  if (index === undefined || index < 0) return undefined;
  const block = blocks[index];
  for (let k = block.first; k <= block.last; k += 1) {
    const id = anchors[k];
    if (id !== undefined) return { anchor: `^${id}`, line: k + 1, lineText: texts[k], changed: false };
  }
  const anchor = generatedAnchor(block.kind, block.last + 1, existingIds(texts));
  return { anchor, line: block.last + 1, lineText: `${trimBlanksEnd(texts[block.last])} ${anchor}`, changed: true };
}
