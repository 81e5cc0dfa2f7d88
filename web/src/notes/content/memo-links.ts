import { maskCodeSimple, maskRangesIn, overlapsAny, simpleCodeRanges, type Range } from "./code-mask";
import { collapseBreaks, isBlank, lineChunks, splitLines, trimBlanksEnd } from "./lines";
import { stopFinder } from "./stop-finder";

/** "[[memo:" uid, optionally "#" and an anchor, optionally "|" and an alias, "]]". */
export const WIKI_LINK_PATTERN = /\[\[memo:([A-Za-z0-9][A-Za-z0-9-]*)(?<!-)(?:#([^\]|\r\n]+))?(?:\|([^\]\r\n]*))?\]\]/g;

export interface WikiLink {
  uid: string;
  /** The anchor as written, with its "^"; empty when none. */
  anchor: string;
  /** Trimmed; empty when none. */
  alias: string;
  raw: string;
  index: number;
}

const START = "[[memo:";

function isUidChar(c: string | undefined): boolean {
  return c !== undefined && ((c >= "0" && c <= "9") || (c >= "A" && c <= "Z") || (c >= "a" && c <= "z") || c === "-");
}

/**
 * Every memo link of a text, in order. Code is not masked here: callers that want it ignored mask first.
 * Same grammar as `WIKI_LINK_PATTERN`, read by a scanner that stays linear on long lines.
 */
export function findWikiLinks(text: string): WikiLink[] {
  const links: WikiLink[] = [];
  const anchorStop = stopFinder(text, "]|\r\n");
  const aliasStop = stopFinder(text, "]\r\n");
  let i = text.indexOf(START);
  while (i >= 0) {
    const uidFrom = i + START.length;
    let p = uidFrom;
    while (isUidChar(text[p])) p += 1;
    const uid = text.slice(uidFrom, p);
    let ok = uid !== "" && !uid.startsWith("-") && !uid.endsWith("-");
    let anchor = "";
    let alias = "";
    if (ok && text[p] === "#") {
      const end = anchorStop(p + 1);
      anchor = text.slice(p + 1, end);
      ok = anchor !== "";
      p = end;
    }
    if (ok && text[p] === "|") {
      const end = aliasStop(p + 1);
      alias = text.slice(p + 1, end).trim();
      p = end;
    }
    ok &&= text.startsWith("]]", p);
    if (ok) links.push({ uid, anchor, alias, raw: text.slice(i, p + 2), index: i });
    i = text.indexOf(START, ok ? p + 2 : i + 1);
  }
  return links;
}

/** The memo links outside code, the first of each uid and anchor pair. */
export function findDistinctWikiLinks(content: string): WikiLink[] {
  const seen = new Set<string>();
  return findWikiLinks(maskCodeSimple(content))
    .filter((link) => {
      const key = `${link.uid}#${link.anchor}`;
      if (seen.has(key)) return false;
      seen.add(key);
      return true;
    })
    .map((link) => ({ ...link, raw: content.slice(link.index, link.index + link.raw.length) }));
}

/**
 * The links of the content with its code masked (`raw` and `alias` as on the masked text). No link spans a
 * line break, so the masked text is made and searched run of lines by run.
 */
function linksOutsideCode(content: string): WikiLink[] {
  if (!content.includes(START)) return [];
  const code = simpleCodeRanges(content);
  const hint = { at: 0 };
  const links: WikiLink[] = [];
  for (const [from, to] of lineChunks(content)) {
    const start = content.indexOf(START, from);
    if (start < 0) break;
    if (start >= to) continue;
    for (const link of findWikiLinks(maskRangesIn(content, code, from, to, hint))) links.push({ ...link, index: link.index + from });
  }
  return links;
}

/** Rewrites every link to `oldUid` (followed by "#", "|" or "]") outside code to `newUid`. */
export function renameMemoLinks(content: string, oldUid: string, newUid: string): string {
  if (oldUid === "" || newUid === "" || oldUid === newUid) return content;
  const masked = maskCodeSimple(content);
  const needle = START + oldUid;
  let out = "";
  let at = 0;
  let i = masked.indexOf(needle);
  while (i >= 0) {
    const after = masked[i + needle.length];
    if (after === "#" || after === "|" || after === "]") {
      out += content.slice(at, i) + START + newUid;
      at = i + needle.length;
    }
    i = masked.indexOf(needle, i + needle.length);
  }
  return out + content.slice(at);
}

/** Rebuilds a content with each link replaced by the text `replace` answers for it. */
function replaceLinks(content: string, links: readonly WikiLink[], replace: (link: WikiLink) => string): string {
  let out = "";
  let at = 0;
  for (const link of links) {
    out += content.slice(at, link.index) + replace(link);
    at = link.index + link.raw.length;
  }
  return out + content.slice(at);
}

/** Every memo link outside code becomes its alias (nothing without one); repeated up to three times for links a replacement forms. */
export function stripWikiLinks(text: string): string {
  let out = text;
  for (let round = 0; round < 3; round += 1) {
    const links = linksOutsideCode(out);
    if (links.length === 0) break;
    out = replaceLinks(out, links, (link) => link.alias);
  }
  return out;
}

function isBlankChar(c: string | undefined): boolean {
  return c === " " || c === "\t";
}

/** Removes the memo links outside code, with the blanks around them, for a copy of a note's text. */
export function removeMemoLinks(content: string): string {
  let out = "";
  let at = 0;
  for (const link of linksOutsideCode(content)) {
    let before = link.index;
    while (before > at && isBlankChar(content[before - 1])) before -= 1;
    let after = link.index + link.raw.length;
    const afterLink = after;
    while (isBlankChar(content[after])) after += 1;
    const atLineStart = before === 0 || content[before - 1] === "\n";
    if (atLineStart) out += content.slice(at, before);
    else if (before < link.index) out += content.slice(at, before) + content.slice(afterLink, after);
    else out += content.slice(at, link.index) + content.slice(afterLink, after);
    at = after;
  }
  out += content.slice(at);
  const lines = splitLines(out);
  const trimmed = lines.map((l, n) => (n === lines.length - 1 ? l.text : trimBlanksEnd(l.text) + out.slice(l.to, l.end)));
  return collapseBreaks(trimmed.join(""));
}

/** Paragraphs (split at blank lines) of a content, with their offsets. */
function paragraphs(content: string): { from: number; to: number }[] {
  const out: { from: number; to: number }[] = [];
  let open: { from: number; to: number } | undefined;
  for (const line of splitLines(content)) {
    if (isBlank(line.text)) {
      open = undefined;
    } else if (open) {
      open.to = line.to;
    } else {
      open = { from: line.from, to: line.to };
      out.push(open);
    }
  }
  return out;
}

/** Cuts a text to `max` characters, marking the cut with "…". */
export function cutText(text: string, max: number): string {
  return text.length > max ? `${text.slice(0, max)}…` : text;
}

/** The paragraphs that link to `uid` outside code, trimmed and cut: the context of a backlink. */
export function linkExcerpts(content: string, uid: string, max = 3, maxLength = 200): string[] {
  const masked = maskCodeSimple(content);
  const out: string[] = [];
  for (const p of paragraphs(content)) {
    if (out.length >= max) break;
    if (!findWikiLinks(masked.slice(p.from, p.to)).some((link) => link.uid === uid)) continue;
    out.push(cutText(content.slice(p.from, p.to).trim(), maxLength));
  }
  return out;
}

const TAG_CHAR = /[\p{L}\p{N}\p{S}_\-/]/u;

/**
 * The first position of `text` in the content that is outside code, outside memo links and not part of a
 * tag (the run of letters, digits, symbols, "_", "-" and "/" before it does not follow a "#"), or -1.
 */
export function findUnlinkedMention(content: string, text: string): number {
  if (text === "") return -1;
  const code = simpleCodeRanges(content);
  const links: Range[] = linksOutsideCode(content).map((l) => [l.index, l.index + l.raw.length]);
  const codeHint = { at: 0 };
  const linkHint = { at: 0 };
  // Start of the tag-character run that ends at the last position asked; positions only grow.
  let lastPos = 0;
  let lastStart = 0;
  const runStartBefore = (pos: number): number => {
    let i = pos;
    while (i > lastPos && TAG_CHAR.test(content[i - 1])) i -= 1;
    if (i > lastPos) lastStart = i;
    lastPos = pos;
    return lastStart;
  };
  let i = content.indexOf(text);
  while (i >= 0) {
    const end = i + text.length;
    const start = runStartBefore(i);
    const inCode = overlapsAny(code, i, end, codeHint);
    const inLink = overlapsAny(links, i, end, linkHint);
    if (!inCode && !inLink && content[start - 1] !== "#") return i;
    i = content.indexOf(text, i + 1);
  }
  return -1;
}
