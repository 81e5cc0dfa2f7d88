import { isBlank, splitLines, type Line } from "./lines";

export type FrontMatterKind = "none" | "ok" | "broken";
export type FrontMatterForm = "scalar" | "multiline" | "block-sequence" | "inline-array" | "duplicate";
export type FrontMatterQuote = "none" | "single" | "double";
export type FrontMatterErrorCode = "bad-line" | "unclosed-bracket";

/** One property of the front matter; `from` and `to` cover its lines, line ends included. */
export interface FrontMatterEntry {
  key: string;
  value: string | string[];
  from: number;
  to: number;
  raw: string;
  known: boolean;
  editable: boolean;
  form: FrontMatterForm;
  quote: FrontMatterQuote;
  valuePrefix: string;
  itemIndent: string;
  eol: string;
}

export interface FrontMatterError {
  line: number;
  code: FrontMatterErrorCode;
}

export interface FrontMatter {
  kind: FrontMatterKind;
  rawBlock: string;
  from: number;
  to: number;
  entries: FrontMatterEntry[];
  body: string;
  error?: FrontMatterError;
  /** Offset of the closing delimiter line (the content's length when there is none). */
  closeFrom: number;
}

/** The keys the property editor knows. */
export const KNOWN_FRONT_MATTER_KEYS: readonly string[] = ["title", "tags", "source", "created", "ai"];

const MAX_LINES_TO_CLOSE = 200;
const KEY_LINE = /^([A-Za-z0-9_\u3400-\u9FFF-]+)[ \t]*:([ \t]*)(.*)$/s;
const BLOCK_SCALAR = /^[|>][+-]?$/;

function isIndented(text: string): boolean {
  return text.startsWith(" ") || text.startsWith("\t");
}

/** A block-sequence item: indentation, "-", then a blank or the line end. */
function listItem(text: string): { indent: string; value: string } | undefined {
  const body = text.trimStart();
  if (!body.startsWith("-") || (body.length > 1 && body[1] !== " " && body[1] !== "\t")) return undefined;
  return { indent: text.slice(0, text.length - body.length), value: body.slice(1).trim() };
}

function isSkipped(text: string): boolean {
  const t = text.trimStart();
  return t === "" || t.startsWith("#");
}

/** Removes double quotes (with backslash escapes) or single quotes (with doubled single quotes) around a value. */
export function unquoteValue(value: string): { text: string; quote: FrontMatterQuote } {
  if (value.length >= 2 && value.startsWith('"') && value.endsWith('"')) {
    return { text: value.slice(1, -1).replace(/\\(["\\])/g, "$1"), quote: "double" };
  }
  if (value.length >= 2 && value.startsWith("'") && value.endsWith("'")) {
    return { text: value.slice(1, -1).replaceAll("''", "'"), quote: "single" };
  }
  return { text: value, quote: "none" };
}

/** Splits the inside of "[...]" at commas outside quotes; each item trimmed and unquoted, empty items dropped. */
function inlineItems(inner: string): string[] {
  const items: string[] = [];
  let quote = "";
  let start = 0;
  for (let i = 0; i <= inner.length; i += 1) {
    const c = inner[i];
    if (quote) {
      if (c === quote) quote = "";
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === "," || i === inner.length) {
      const item = unquoteValue(inner.slice(start, i).trim()).text;
      if (item !== "") items.push(item);
      start = i + 1;
    }
  }
  return items;
}

/** Index of a comment in a plain value: a "#" at its start or after a blank, or -1. */
function commentAt(value: string): number {
  for (let i = 0; i < value.length; i += 1) {
    if (value[i] === "#" && (i === 0 || value[i - 1] === " " || value[i - 1] === "\t")) return i;
  }
  return -1;
}

/** The last line of a block scalar or of a skipped duplicate: indented and blank lines follow the key line (trailing blanks left out). */
function continuationEnd(lines: readonly Line[], first: number, close: number, itemsToo: boolean): number {
  let last = first;
  for (let i = first + 1; i < close; i += 1) {
    const text = lines[i].text;
    if (isBlank(text)) continue;
    if (!isIndented(text) && !(itemsToo && listItem(text))) break;
    last = i;
  }
  return last;
}

interface Parsed {
  entry: Omit<FrontMatterEntry, "from" | "to" | "raw" | "key" | "known" | "eol" | "valuePrefix">;
  last: number;
  error?: FrontMatterErrorCode;
}

function parseValue(lines: readonly Line[], n: number, close: number, value: string): Parsed {
  const base = { quote: "none" as FrontMatterQuote, itemIndent: "" };
  if (BLOCK_SCALAR.test(value)) {
    return { entry: { ...base, value, form: "multiline", editable: false }, last: continuationEnd(lines, n, close, false) };
  }
  if (value === "") {
    const items: string[] = [];
    let indent: string | undefined;
    let blankBefore = false;
    let pendingBlank = false;
    let last = n;
    for (let i = n + 1; i < close; i += 1) {
      const text = lines[i].text;
      if (isBlank(text)) {
        pendingBlank = true;
        continue;
      }
      const item = listItem(text);
      if (!item || (indent !== undefined && item.indent !== indent)) break;
      indent ??= item.indent;
      blankBefore ||= pendingBlank;
      pendingBlank = false;
      items.push(item.value);
      last = i;
    }
    if (indent === undefined) return { entry: { ...base, value: "", form: "scalar", editable: true }, last: n };
    return {
      entry: { ...base, value: items, form: "block-sequence", editable: !blankBefore, itemIndent: indent },
      last,
    };
  }
  if (value.startsWith("[")) {
    if (!value.endsWith("]")) {
      return { entry: { ...base, value, form: "inline-array", editable: false }, last: n, error: "unclosed-bracket" };
    }
    return { entry: { ...base, value: inlineItems(value.slice(1, -1)), form: "inline-array", editable: true }, last: n };
  }
  const quoted = unquoteValue(value);
  if (quoted.quote !== "none")
    return { entry: { ...base, value: quoted.text, quote: quoted.quote, form: "scalar", editable: true }, last: n };
  const comment = commentAt(value);
  if (comment < 0) return { entry: { ...base, value, form: "scalar", editable: true }, last: n };
  const before = unquoteValue(value.slice(0, comment).trim());
  return { entry: { ...base, value: before.text, quote: before.quote, form: "scalar", editable: false }, last: n };
}

function lineEndAt(content: string, line: Line): string {
  return content.slice(line.to, line.end);
}

function none(content: string, from: number): FrontMatter {
  return { kind: "none", rawBlock: "", from, to: from, entries: [], body: content.slice(from), closeFrom: content.length };
}

/** Reads the properties block at the very start of a content (after an optional byte-order mark). */
export function parseFrontMatter(content: string): FrontMatter {
  const from = content.startsWith("\uFEFF") ? 1 : 0;
  const firstEnd = content.indexOf("\n", from);
  if (content.slice(from, firstEnd < 0 ? content.length : firstEnd).trim() !== "---") return none(content, from);
  const lines = splitLines(content.slice(0, nthLineEnd(content, MAX_LINES_TO_CLOSE + 2)));
  let close = -1;
  for (let i = 1; i < lines.length && i <= MAX_LINES_TO_CLOSE; i += 1) {
    const t = lines[i].text.trim();
    if (t === "---" || t === "...") {
      close = i;
      break;
    }
  }
  if (close < 0) return none(content, from);
  const between = lines.slice(1, close);
  if (!between.some((l) => KEY_LINE.test(l.text) || listItem(l.text))) return none(content, from);

  const entries: FrontMatterEntry[] = [];
  const seen = new Set<string>();
  let error: FrontMatterError | undefined;
  const record = (line: number, code: FrontMatterErrorCode) => {
    error ??= { line: line + 1, code };
  };
  for (let n = 1; n < close; n += 1) {
    const line = lines[n];
    if (isSkipped(line.text)) continue;
    const m = KEY_LINE.exec(line.text);
    if (!m) {
      record(n, "bad-line");
      continue;
    }
    const [, key, valuePrefix, rest] = m;
    const value = rest.trimEnd();
    let parsed: Parsed;
    if (seen.has(key)) {
      parsed = {
        entry: { value, form: "duplicate", editable: false, quote: "none", itemIndent: "" },
        last: continuationEnd(lines, n, close, true),
      };
    } else {
      parsed = parseValue(lines, n, close, value);
      if (parsed.error) record(n, parsed.error);
    }
    seen.add(key);
    const known = KNOWN_FRONT_MATTER_KEYS.includes(key);
    const to = lines[parsed.last].end;
    entries.push({
      ...parsed.entry,
      key,
      valuePrefix,
      known,
      editable: known && parsed.entry.editable,
      from: line.from,
      to,
      raw: content.slice(line.from, to),
      eol: lineEndAt(content, line),
    });
    n = parsed.last;
  }
  const closing = lines[close];
  const next = lines[close + 1];
  const to = next && isBlank(next.text) ? next.end : closing.end;
  return {
    kind: error ? "broken" : "ok",
    rawBlock: content.slice(from, closing.end),
    from,
    to,
    entries,
    body: content.slice(to),
    closeFrom: closing.from,
    ...(error ? { error } : {}),
  };
}

/** The offset just after the n-th line end, or the content's length: keeps the parse to the lines it may look at. */
function nthLineEnd(content: string, n: number): number {
  let at = 0;
  for (let i = 0; i < n; i += 1) {
    const nl = content.indexOf("\n", at);
    if (nl < 0) return content.length;
    at = nl + 1;
  }
  return at;
}

/** The body as the renderer and the summary read it: the whole content when the front matter is broken. */
export function renderedBody(content: string): string {
  const fm = parseFrontMatter(content);
  return fm.kind === "broken" ? content : fm.body;
}
