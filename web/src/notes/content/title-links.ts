import { maskCodeSimple } from "./code-mask";
import { isMemoUid } from "./ids";
import { stopFinder } from "./stop-finder";

/** A link to a note by its title: "[[title]]", "[[title|alias]]", "[[new:title]]" or "[[|title]]". */
export interface TitleLink {
  /** The text as written ("new:" included); for "[[|title]]" the text after the bar. */
  title: string;
  /** Trimmed; empty when none. */
  alias: string;
  raw: string;
  index: number;
}

/** A title without "[", "]", "|" and line breaks, trimmed. */
export function cleanTitle(title: string): string {
  return title.replace(/[[\]|\r\n]/g, "").trim();
}

/** "[[new:title]]" (or "[[new:title|alias]]"), asking for a new note; the trimmed title when nothing is left of it. */
export function newNoteLink(title: string, alias = ""): string {
  const t = cleanTitle(title);
  if (t === "") return title.trim();
  const a = cleanTitle(alias);
  return a === "" ? `[[new:${t}]]` : `[[new:${t}|${a}]]`;
}

/** "[[title]]", or the empty text when nothing is left of the title. */
export function titleLink(title: string): string {
  const t = cleanTitle(title);
  return t === "" ? "" : `[[${t}]]`;
}

/** Every title link of a text, in order (callers mask code where they want it ignored). */
export function findTitleLinks(text: string): TitleLink[] {
  const links: TitleLink[] = [];
  const textStop = stopFinder(text, "]|\r\n");
  const aliasStop = stopFinder(text, "]\r\n");
  let i = text.indexOf("[[");
  while (i >= 0) {
    const from = i + 2;
    let end = textStop(from);
    const body = text.slice(from, end);
    let alias = "";
    let next = i + 1;
    if (text[end] === "|") {
      const aliasEnd = aliasStop(end + 1);
      alias = text.slice(end + 1, aliasEnd);
      end = aliasEnd;
    }
    if (text.startsWith("]]", end)) {
      const raw = text.slice(i, end + 2);
      const barFirst = body === "" && alias.trim() !== "";
      const named = body.trim() !== "" && !body.startsWith("memo:") && !body.startsWith("board:");
      if (barFirst) links.push({ title: alias, alias: "", raw, index: i });
      else if (named) links.push({ title: body, alias: alias.trim(), raw, index: i });
      if (barFirst || named) next = end + 2;
    }
    i = text.indexOf("[[", next);
  }
  return links;
}

/** The title a link names, its "new:" request taken off, cleaned: the form titles are compared in. */
function comparable(title: string): string {
  const t = title.trimStart();
  return cleanTitle(t.startsWith("new:") ? t.slice(4) : t);
}

/** Points every title link outside code that names `title` at the memo `uid` ("[[memo:uid|alias]]"). */
export function resolveTitleLinks(content: string, title: string, uid: string): string {
  const wanted = comparable(title);
  if (wanted === "" || !isMemoUid(uid)) return content;
  let out = "";
  let at = 0;
  for (const link of findTitleLinks(maskCodeSimple(content))) {
    if (comparable(link.title) !== wanted) continue;
    out += content.slice(at, link.index) + (link.alias === "" ? `[[memo:${uid}]]` : `[[memo:${uid}|${link.alias}]]`);
    at = link.index + link.raw.length;
  }
  return out + content.slice(at);
}
