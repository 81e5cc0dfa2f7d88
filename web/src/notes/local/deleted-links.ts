// What becomes of the links to a memo that is deleted: a link offering to create a note of its title,
// or nothing.
import { cleanTitle, findWikiLinks, markdownToPlainText, maskCodeSimple, newNoteLink } from "../content";

const TITLE_MAX = 100;

/** The first non-empty line as plain text, "[[" written "[ [", cut to 100 characters and trimmed. */
export function deletedMemoTitle(content: string): string {
  const line = content.split("\n").find((l) => l.trim() !== "") ?? "";
  return markdownToPlainText(line).replaceAll("[[", "[ [").slice(0, TITLE_MAX).trim();
}

function isBlank(c: string | undefined): boolean {
  return c === " " || c === "\t";
}

/**
 * Rewrites every link to `uid` outside code: with a title to "[[new:title]]" (keeping an alias), with only
 * an alias to "[[new:alias]]"; with neither the link goes with the blanks before it, and with the blanks
 * after it when only blanks stood before it since the line's start or the previous removed link.
 */
export function rewriteLinksToDeleted(content: string, uid: string, title: string): string {
  const t = cleanTitle(title);
  let out = "";
  let at = 0;
  let afterRemoved = -1;
  for (const link of findWikiLinks(maskCodeSimple(content)).filter((l) => l.uid === uid)) {
    const end = link.index + link.raw.length;
    const alias = cleanTitle(link.alias);
    if (t !== "" || alias !== "") {
      out += content.slice(at, link.index) + (t !== "" ? newNoteLink(t, alias) : newNoteLink(alias));
      at = end;
      continue;
    }
    let before = link.index;
    while (before > at && isBlank(content[before - 1])) before -= 1;
    const lineStart = before === 0 || content[before - 1] === "\n" || before === afterRemoved;
    let after = end;
    if (lineStart) while (isBlank(content[after])) after += 1;
    out += content.slice(at, before);
    at = after;
    afterRemoved = after;
  }
  return out + content.slice(at);
}
