import { blockTextForAnchor, lineWithoutAnchor } from "./block-anchors";
import { renderedBody } from "./front-matter";
import { removeAllFootnoteDefinitions } from "./footnotes";
import { splitLines, type Line } from "./lines";
import { cutText, stripWikiLinks } from "./memo-links";
import { markdownToPlainText } from "./plain-text";

const isTag = (w: string) => w.length > 1 && w.startsWith("#") && !w.includes("#", 1);

/**
 * Drops a run of tags ("#" and a non-blank run, one blank between) at the start or the end of a text,
 * walking the words from that end only.
 */
function dropTagRun(text: string, at: "start" | "end"): string {
  if (at === "start") {
    let from = 0;
    for (;;) {
      const blank = text.indexOf(" ", from);
      if (!isTag(text.slice(from, blank < 0 ? text.length : blank))) return text.slice(from);
      if (blank < 0) return "";
      from = blank + 1;
    }
  }
  let to = text.length;
  for (;;) {
    const blank = to > 0 ? text.lastIndexOf(" ", to - 1) : -1;
    if (!isTag(text.slice(blank + 1, to))) return text.slice(0, to);
    if (blank < 0) return "";
    to = blank;
  }
}

/** The summary of a memo: the body's text (front matter and footnote definitions left out, code kept), as plain text, without leading and trailing tag runs. */
export function contentSummary(content: string): string {
  const body = removeAllFootnoteDefinitions(renderedBody(content));
  const segments: { code: boolean; text: string }[] = [];
  let code = false;
  // The lines of a segment joined by "\n": the body from its first line to the end of its last line's text,
  // with every "\r\n" as "\n".
  let first: Line | undefined;
  let last: Line | undefined;
  const flush = () => {
    if (first && last) {
      const text = body.slice(first.from, last.to);
      segments.push({ code, text: text.includes("\r") ? text.replaceAll("\r\n", "\n") : text });
    }
    first = last = undefined;
  };
  for (const line of splitLines(body)) {
    if (line.text.startsWith("```")) {
      flush();
      code = !code;
    } else {
      first ??= line;
      last = line;
    }
  }
  flush();
  const texts = segments.map((s) => (s.code ? s.text.replace(/\s+/g, " ").trim() : markdownToPlainText(s.text)));
  const trimmed = [...texts];
  if (segments.length > 0 && !segments[0].code) trimmed[0] = dropTagRun(trimmed[0], "start");
  const end = segments.length - 1;
  if (end >= 0 && !segments[end].code) trimmed[end] = dropTagRun(trimmed[end], "end");
  const joined = trimmed.filter((t) => t !== "").join(" ");
  return joined === "" ? texts.filter((t) => t !== "").join(" ") : joined;
}

/** The lines of a text as plain text, anchors removed, empty ones left out. */
function plainLines(text: string): string[] {
  return splitLines(text)
    .map((l) => markdownToPlainText(lineWithoutAnchor(l.text)))
    .filter((l) => l !== "");
}

/** The label of a memo link: its alias, else the first plain line of the anchored block, else the memo's first plain line. */
export function memoLinkLabel(link: { alias: string; anchor: string }, targetContent: string): string {
  const alias = stripWikiLinks(link.alias).replace(/\s+/g, " ").trim();
  if (alias !== "") return alias;
  const block = link.anchor === "" ? undefined : blockTextForAnchor(targetContent, link.anchor);
  const fromBlock = block === undefined ? undefined : plainLines(block)[0];
  return fromBlock ?? plainLines(renderedBody(targetContent))[0] ?? "";
}

const SHORT_LABEL = 24;

export function shortMemoLinkLabel(link: { alias: string; anchor: string }, targetContent: string): string {
  return cutText(memoLinkLabel(link, targetContent), SHORT_LABEL);
}

export function longMemoLinkLabel(link: { alias: string; anchor: string }, targetContent: string): string {
  const label = memoLinkLabel(link, targetContent);
  return link.anchor === "" ? label : `${label} #${link.anchor}`;
}

/** The second plain line of a memo, else the date it is shown under. */
export function memoSubtitle(content: string, displayDate: string): string {
  return plainLines(renderedBody(content))[1] ?? displayDate;
}

/** The snippet of a note written on this device: its first line, cut to 100 characters. */
export function deviceSnippet(content: string): string {
  return splitLines(content)[0].text.slice(0, 100);
}

const TITLE_MARKS = /^[ \t]*(?:#{1,6}[ \t]*|>[ \t>]*|[-*+][ \t]+|\d+[.)][ \t]*)?/;
const SENTENCE_END = /[。！？!?]/;

/** A title from the content (front matter left out): the first line that holds text and no "]" or "|" once its marks are off, cut at a sentence end and to `max` characters. */
export function titleFromContent(content: string, max: number): string {
  for (const line of splitLines(renderedBody(content))) {
    const text = line.text.replace(TITLE_MARKS, "").trim();
    if (text === "" || text.includes("]") || text.includes("|")) continue;
    const end = SENTENCE_END.exec(text);
    const title = end && end.index > 0 ? text.slice(0, end.index).trim() : text;
    return cutText(title, max);
  }
  return "";
}
