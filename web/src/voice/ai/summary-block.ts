// The summary block the service may write at the top of a memo: a quoted run of lines under a bold
// heading ending in "· AI", in a structured form (section markers) or the older plain form.
import { parseFrontMatter } from "../../notes";
import { distinctTexts, type VoiceSummary } from "./summary";

export interface SummaryBlock {
  summary: VoiceSummary;
  /** Offsets of the block's first character and one past its last line (its line break included). */
  from: number;
  to: number;
  /** 1-based line numbers of its first and last quote line, counted in the whole content. */
  firstLine: number;
  lastLine: number;
  lineCount: number;
}

const QUOTE = /^\s*>/;
const QUOTE_PREFIX = /^\s*> ?/;
const BOLD = /^\*\*(.+)\*\*$/;
const LIST_ITEM = /^[-*+]\s+(.*)$/;
const V1 = "<!--voice-summary:v1-->";
const SECTIONS = ["gist", "overview", "points", "key-facts", "note"] as const;
type Section = (typeof SECTIONS)[number];
const SECTION_MARKER = /^<!--voice-summary:([a-z-]+)-->$/;

interface Line {
  text: string;
  from: number;
  /** One past the line's break. */
  next: number;
}

function linesOf(content: string): Line[] {
  const lines: Line[] = [];
  let at = 0;
  for (;;) {
    const nl = content.indexOf("\n", at);
    const end = nl < 0 ? content.length : nl;
    const text = content.slice(at, end).replace(/\r$/, "");
    lines.push({ text, from: at, next: nl < 0 ? content.length : nl + 1 });
    if (nl < 0) return lines;
    at = nl + 1;
  }
}

function structured(body: string[]): VoiceSummary | null {
  const start = body.findIndex((l) => l.trim() === V1);
  const sections = new Map<Section, string[]>();
  let current: string[] | null = null;
  let lastOrder = -1;
  for (let i = start + 1; i < body.length; i++) {
    const marker = SECTION_MARKER.exec(body[i].trim());
    if (marker) {
      const order = SECTIONS.indexOf(marker[1] as Section);
      if (order < 0 || order <= lastOrder) return null;
      if (!BOLD.test(body[i + 1]?.trim() ?? "")) return null;
      lastOrder = order;
      current = [];
      sections.set(SECTIONS[order], current);
      i += 1;
      continue;
    }
    current?.push(body[i]);
  }
  if (sections.size === 0) return null;
  const joined = (s: Section) =>
    (sections.get(s) ?? [])
      .map((l) => l.trim())
      .join("\n")
      .trim();
  const items = (s: Section) => distinctTexts((sections.get(s) ?? []).map((l) => LIST_ITEM.exec(l.trim())?.[1] ?? null));
  const summary: VoiceSummary = { gist: joined("gist"), points: items("points") };
  if (!summary.gist || summary.points.length < 2) return null;
  if (joined("overview")) summary.overview = joined("overview");
  if (items("key-facts").length) summary.keyFacts = items("key-facts");
  if (joined("note")) summary.note = joined("note");
  return summary;
}

function legacy(body: string[]): VoiceSummary | null {
  const gist: string[] = [];
  const points: string[] = [];
  for (const line of body) {
    const item = LIST_ITEM.exec(line.trim());
    if (item) {
      if (item[1].trim()) points.push(item[1].trim());
    } else if (points.length === 0 && line.trim()) gist.push(line.trim());
  }
  if (gist.length === 0) return null;
  return { gist: gist.join("\n"), points };
}

/** The summary block after the front matter and blank lines, or null when there is none or it is invalid. */
export function parseSummaryBlock(content: string): SummaryBlock | null {
  const fm = parseFrontMatter(content);
  const bodyFrom = fm.kind === "ok" ? fm.to : 0;
  const lines = linesOf(content);
  let i = lines.findIndex((l) => l.from >= bodyFrom);
  if (i < 0) return null;
  while (i < lines.length && lines[i].text.trim() === "") i++;
  const first = i;
  while (i < lines.length && QUOTE.test(lines[i].text)) i++;
  if (i === first) return null;
  const quoted = lines.slice(first, i).map((l) => l.text.replace(QUOTE_PREFIX, ""));
  const head = quoted.findIndex((l) => l.trim() !== "");
  const heading = BOLD.exec(quoted[head]?.trim() ?? "");
  if (!heading || !heading[1].trimEnd().endsWith("· AI")) return null;
  const rest = quoted.slice(head + 1);
  const summary = rest.some((l) => l.trim() === V1) ? structured(rest) : legacy(rest);
  if (!summary) return null;
  let end = i;
  while (end < lines.length && lines[end].text.trim() === "" && lines[end].next > lines[end].from) end++;
  return {
    summary,
    from: lines[first].from,
    to: end < lines.length ? lines[end].from : content.length,
    firstLine: first + 1,
    lastLine: i,
    lineCount: i - first,
  };
}

export const summaryFromContent = (content: string): VoiceSummary | null => parseSummaryBlock(content)?.summary ?? null;

/** The content without its summary block and the blank lines after it. */
export function stripSummaryBlock(content: string): string {
  const block = parseSummaryBlock(content);
  return block ? content.slice(0, block.from) + content.slice(block.to) : content;
}
