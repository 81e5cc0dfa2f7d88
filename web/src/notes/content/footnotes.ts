import { fencedLines, maskCodeStrict } from "./code-mask";
import { dropTrailingBreaks, lineEndOf, splitLines, type Line } from "./lines";
import { stopFinder } from "./stop-finder";

export interface FootnoteRef {
  id: string;
  ordinal: number;
  from: number;
  to: number;
}

export type FootnoteForm = "single" | "multiline" | "duplicate";

export interface FootnoteDef {
  id: string;
  text: string;
  /** From the line start to the end of its last line's text. */
  from: number;
  to: number;
  /** Offset after the line end of its last line. */
  end: number;
  editable: boolean;
  used: boolean;
  form: FootnoteForm;
}

export interface Footnotes {
  refs: readonly FootnoteRef[];
  defs: readonly FootnoteDef[];
  /** References to ids without a definition. */
  orphans: readonly Omit<FootnoteRef, "ordinal">[];
  /** The definitions that stand together at the end of the content, from the first one's line start. */
  trailingFrom?: number;
}

const DEF_LINE = /^ {0,3}\[\^([^\]\s]+)\]:[ \t]*/;
const WHITE = " \t\r\n\f\v";

function isContinuation(text: string): boolean {
  return text.startsWith("  ") || text.startsWith("\t");
}

/** Every "[^id]" of the masked text, definition labels included. */
function scanRefs(masked: string): { id: string; from: number; to: number }[] {
  const out: { id: string; from: number; to: number }[] = [];
  const stop = stopFinder(masked, `]${WHITE}`);
  let i = masked.indexOf("[^");
  while (i >= 0) {
    const end = stop(i + 2);
    const ok = end > i + 2 && masked[end] === "]";
    if (ok) out.push({ id: masked.slice(i + 2, end), from: i, to: end + 1 });
    i = masked.indexOf("[^", ok ? end + 1 : i + 1);
  }
  return out;
}

function parseDefs(content: string, masked: string, lines: readonly Line[]): { defs: FootnoteDef[]; labels: Set<number> } {
  const defs: FootnoteDef[] = [];
  const labels = new Set<number>();
  const seen = new Set<string>();
  for (let n = 0; n < lines.length; n += 1) {
    const line = lines[n];
    const m = DEF_LINE.exec(masked.slice(line.from, line.to));
    if (!m) continue;
    const id = m[1];
    labels.add(line.from + m[0].indexOf("[^"));
    let last = n;
    while (last + 1 < lines.length && isContinuation(lines[last + 1].text)) last += 1;
    const parts = [content.slice(line.from + m[0].length, line.to)];
    for (let k = n + 1; k <= last; k += 1) parts.push(lines[k].text.trim());
    const form: FootnoteForm = seen.has(id) ? "duplicate" : last > n ? "multiline" : "single";
    defs.push({
      id,
      text: parts.join("\n"),
      from: line.from,
      to: lines[last].to,
      end: lines[last].end,
      editable: form === "single",
      used: false,
      form,
    });
    seen.add(id);
    n = last;
  }
  return { defs, labels };
}

function isWhite(text: string): boolean {
  return text.trim() === "";
}

function compute(content: string): Footnotes {
  // Every reference and every definition holds "[^".
  if (!content.includes("[^")) return { refs: [], defs: [], orphans: [] };
  const masked = maskCodeStrict(content);
  const lines = splitLines(masked);
  const { defs, labels } = parseDefs(content, masked, lines);
  const defined = new Set(defs.map((d) => d.id));
  const ordinals = new Map<string, number>();
  const refs: FootnoteRef[] = [];
  const orphans: Omit<FootnoteRef, "ordinal">[] = [];
  for (const r of scanRefs(masked)) {
    if (labels.has(r.from)) continue;
    if (!defined.has(r.id)) {
      orphans.push(r);
      continue;
    }
    if (!ordinals.has(r.id)) ordinals.set(r.id, ordinals.size + 1);
    refs.push({ ...r, ordinal: ordinals.get(r.id) ?? 0 });
  }
  for (const d of defs) d.used = ordinals.has(d.id);
  let trailingFrom: number | undefined;
  let after = content.length;
  for (let k = defs.length - 1; k >= 0 && isWhite(content.slice(defs[k].to, after)); k -= 1) {
    trailingFrom = defs[k].from;
    after = defs[k].from;
  }
  return { refs, defs, orphans, ...(trailingFrom !== undefined ? { trailingFrom } : {}) };
}

const cache: { content: string; result: Footnotes }[] = [];

/** The footnote references and definitions of a content (code ignored); the last three results are kept. */
export function parseFootnotes(content: string): Footnotes {
  const hit = cache.find((c) => c.content === content);
  if (hit) return hit.result;
  const result = compute(content);
  cache.unshift({ content, result });
  if (cache.length > 3) cache.pop();
  return result;
}

/** The smallest positive whole number that no reference or definition uses, as text. */
export function nextFootnoteId(content: string): string {
  const { refs, defs, orphans } = parseFootnotes(content);
  const used = new Set<string>([...refs, ...defs, ...orphans].map((x) => x.id));
  let n = 1;
  while (used.has(String(n))) n += 1;
  return String(n);
}

function atLineStart(content: string, at: number): boolean {
  return at === 0 || content[at - 1] === "\n";
}

/** Where definitions are appended: after the trailing definition block, else at the end of the content. */
function appendPoint(content: string, notes: Footnotes): number {
  const last = notes.defs[notes.defs.length - 1];
  return notes.trailingFrom !== undefined && last ? last.end : content.length;
}

/** Where a new definition of an existing id goes, and the line ends to write before it. */
export function newDefinitionPlace(content: string): { at: number; prefix: string } {
  const notes = parseFootnotes(content);
  const eol = lineEndOf(content);
  if (notes.trailingFrom !== undefined) {
    const at = appendPoint(content, notes);
    return { at, prefix: atLineStart(content, at) ? "" : eol };
  }
  if (content === "") return { at: 0, prefix: "" };
  const tail = content.length - dropTrailingBreaks(content).length;
  const breaks = content.slice(content.length - tail).split("\n").length - 1;
  return { at: content.length, prefix: eol.repeat(Math.max(0, 2 - breaks)) };
}

function isTableLine(text: string): boolean {
  const t = text.trim();
  return t.startsWith("|") || t.endsWith("|");
}

/** Inserts a new footnote: the reference at the caret (or where the rules move it) and an empty definition after the others. */
export function insertFootnote(content: string, caret: number): { content: string; caret: number } {
  const notes = parseFootnotes(content);
  const eol = lineEndOf(content);
  const id = nextFootnoteId(content);
  const ref = `[^${id}]`;
  const def = `[^${id}]: ${eol}`;
  const at = appendPoint(content, notes);
  const defText = (atLineStart(content, at) ? "" : eol) + def;
  if (notes.trailingFrom !== undefined && caret >= notes.trailingFrom) {
    const block = notes.trailingFrom;
    let textEnd = block;
    while (textEnd > 0 && WHITE.includes(content[textEnd - 1])) textEnd -= 1;
    let refAt = textEnd;
    let refText = ref;
    if (textEnd === 0) {
      refAt = block;
      refText = ref + eol + eol;
    } else {
      const lines = splitLines(content.slice(0, textEnd));
      const fenced = fencedLines(lines);
      const lastLine = lines.length - 1;
      if (fenced[lastLine] || isTableLine(lines[lastLine].text)) {
        refAt = block;
        refText = ref + eol;
      }
    }
    const next = content.slice(0, refAt) + refText + content.slice(refAt, at) + defText + content.slice(at);
    return { content: next, caret: refAt + ref.length };
  }
  if (caret === at) {
    const together = ref + (atLineStart(content, at) ? eol : eol + eol) + def;
    return { content: content.slice(0, at) + together + content.slice(at), caret: at + ref.length };
  }
  const next = content.slice(0, caret) + ref + content.slice(caret, at) + defText + content.slice(at);
  return { content: next, caret: caret + ref.length };
}

/** Replaces the text of the first, single-line definition of an id. */
export function replaceFootnoteText(content: string, id: string, text: string): string {
  const def = parseFootnotes(content).defs.find((d) => d.id === id);
  if (!def || !def.editable) return content;
  const textFrom = def.to - def.text.length;
  return content.slice(0, textFrom) + text + content.slice(def.to);
}

/** Removes the ranges and collapses a run of three or more line breaks that a removal leaves together to two. */
const isBreak = (c: string | undefined) => c === "\n" || c === "\r";

/**
 * The content without the ranges (an overlapping range is skipped); every run of line breaks that meets a
 * cut and holds three or more breaks becomes two, in the run's own line end. Runs that meet no cut stay.
 */
function removeRanges(content: string, ranges: readonly (readonly [number, number])[]): string {
  const sorted = [...ranges].sort((a, b) => a[0] - b[0]);
  const kept: string[] = [];
  const joints: number[] = [];
  let at = 0;
  let length = 0;
  for (const [from, to] of sorted) {
    if (from < at) continue;
    kept.push(content.slice(at, from));
    length += from - at;
    joints.push(length);
    at = to;
  }
  kept.push(content.slice(at));
  const out = kept.join("");
  const parts: string[] = [];
  let copied = 0;
  let seen = -1;
  for (const joint of joints) {
    if (joint <= seen) continue;
    let from = joint;
    let to = joint;
    while (from > 0 && isBreak(out[from - 1])) from -= 1;
    while (to < out.length && isBreak(out[to])) to += 1;
    seen = to;
    const run = out.slice(from, to);
    if (run.split("\n").length - 1 < 3) continue;
    parts.push(out.slice(copied, from), run.includes("\r") ? "\r\n\r\n" : "\n\n");
    copied = to;
  }
  if (copied === 0) return out;
  parts.push(out.slice(copied));
  return parts.join("");
}

/** Removes every definition, whole lines. */
export function removeAllFootnoteDefinitions(content: string): string {
  return removeRanges(
    content,
    parseFootnotes(content).defs.map((d) => [d.from, d.end]),
  );
}

/** The references to ids without a definition. */
export function orphanFootnoteRefs(content: string): readonly Omit<FootnoteRef, "ordinal">[] {
  return parseFootnotes(content).orphans;
}

/** The first definition of every referenced id, in ordinal order. */
export function referencedFootnoteDefs(content: string): FootnoteDef[] {
  const { refs, defs } = parseFootnotes(content);
  const order = new Map(refs.map((r) => [r.id, r.ordinal]));
  return defs.filter((d) => d.form !== "duplicate" && order.has(d.id)).sort((a, b) => (order.get(a.id) ?? 0) - (order.get(b.id) ?? 0));
}

/** Removes a footnote: its references, then its definitions. */
export function removeFootnote(content: string, id: string): string {
  const notes = parseFootnotes(content);
  const mine = notes.defs.filter((d) => d.id === id);
  const ranges: [number, number][] = [
    ...notes.refs.filter((r) => r.id === id).map((r): [number, number] => [r.from, r.to]),
    ...notes.orphans.filter((r) => r.id === id).map((r): [number, number] => [r.from, r.to]),
    ...mine.map((d): [number, number] => [d.from, d.end]),
  ];
  const out = removeRanges(content, ranges);
  const trailing = notes.defs.filter((d) => notes.trailingFrom !== undefined && d.from >= notes.trailingFrom);
  const onlyThis = trailing.length > 0 && trailing.every((d) => d.id === id);
  return onlyThis ? dropTrailingBreaks(out) : out;
}
