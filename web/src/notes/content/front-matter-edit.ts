import { parseFrontMatter, type FrontMatterEntry, type FrontMatterQuote } from "./front-matter";
import { dropTrailingBreaks, isBlank, lineEndOf, splitLines } from "./lines";

const NEEDS_QUOTES = /[:#[\]{}&*!|>'"%@`]/;

/** A value written into the front matter, in the quoting its entry had (or double quotes where plain text would not read back). */
export function quoteFrontMatterValue(value: string, quote: FrontMatterQuote): string {
  if (quote === "single") return `'${value.replaceAll("'", "''")}'`;
  const plain = value !== "" && value.trim() === value && !NEEDS_QUOTES.test(value);
  if (quote === "none" && plain) return value;
  return `"${value.replace(/[\\"]/g, (c) => `\\${c}`)}"`;
}

function listOf(value: string | readonly string[]): string[] {
  if (typeof value !== "string") return [...value];
  return value
    .split(",")
    .map((item) => item.trim())
    .filter((item) => item !== "");
}

function entryText(entry: FrontMatterEntry, value: string | readonly string[], eol: string): string {
  const head = `${entry.key}:`;
  if (entry.form === "block-sequence") {
    const indent = entry.itemIndent;
    return `${head}${entry.valuePrefix}${eol}${listOf(value)
      .map((item) => `${indent}- ${item}${eol}`)
      .join("")}`;
  }
  // A value glued to the colon would not read back as a value.
  const prefix = entry.valuePrefix === "" ? " " : entry.valuePrefix;
  if (entry.form === "inline-array") return `${head}${prefix}[${listOf(value).join(", ")}]${eol}`;
  const text = typeof value === "string" ? value : value.join(", ");
  return `${head}${prefix}${quoteFrontMatterValue(text, entry.quote)}${eol}`;
}

/** The entry the property editor may change: the front matter is readable and the entry is known and editable. */
function editableEntry(content: string, key: string): FrontMatterEntry | undefined {
  const fm = parseFrontMatter(content);
  if (fm.kind !== "ok") return undefined;
  const entry = fm.entries.find((e) => e.key === key);
  return entry && entry.known && entry.editable ? entry : undefined;
}

/** Rewrites a known, editable property in its own form; any other content comes back unchanged. */
export function setFrontMatterProperty(content: string, key: string, value: string | readonly string[]): string {
  const entry = editableEntry(content, key);
  if (!entry) return content;
  return content.slice(0, entry.from) + entryText(entry, value, lineEndOf(content)) + content.slice(entry.to);
}

/** Removes a known, editable property; when nothing else is left between the delimiters the whole block goes. */
export function removeFrontMatterProperty(content: string, key: string): string {
  const entry = editableEntry(content, key);
  if (!entry) return content;
  const fm = parseFrontMatter(content);
  const openEnd = content.indexOf("\n", fm.from) + 1;
  const rest = content.slice(openEnd, entry.from) + content.slice(entry.to, fm.closeFrom);
  if (splitLines(rest).every((line) => isBlank(line.text))) return content.slice(0, fm.from) + content.slice(fm.to);
  return content.slice(0, entry.from) + content.slice(entry.to);
}

/** Puts a new block text in place of the front matter (a blank text removes it). */
export function replaceFrontMatter(content: string, block: string): string {
  const eol = lineEndOf(content);
  const text = dropTrailingBreaks(block).replace(/\r?\n/g, eol);
  const fm = parseFrontMatter(content);
  if (fm.kind === "none") {
    if (isBlank(text)) return content;
    const rest = content.slice(fm.from);
    return content.slice(0, fm.from) + text + eol + (rest === "" ? "" : eol) + rest;
  }
  if (isBlank(text)) return content.slice(0, fm.from) + content.slice(fm.to);
  return content.slice(0, fm.from) + text + eol + content.slice(fm.from + fm.rawBlock.length);
}

const AI_LINE = "ai: generated";

/** Marks a content as written by the assistant (property `ai` set to "generated"); `delta` is the number of characters added. */
export function markAiGenerated(content: string): { content: string; delta: number } {
  const fm = parseFrontMatter(content);
  if (fm.kind === "broken") return { content, delta: 0 };
  const eol = lineEndOf(content);
  let next: string;
  if (fm.kind === "none") {
    next = content.slice(0, fm.from) + ["---", AI_LINE, "---", ""].join(eol) + eol + content.slice(fm.from);
  } else {
    const ai = fm.entries.find((e) => e.key === "ai");
    if (ai && ai.value.length > 0) return { content, delta: 0 };
    // An empty `ai` line is filled in rather than followed by a second one.
    const [from, to] = ai ? [ai.from, ai.to] : [fm.closeFrom, fm.closeFrom];
    next = content.slice(0, from) + AI_LINE + eol + content.slice(to);
  }
  return { content: next, delta: next.length - content.length };
}
