import { lineChunks } from "./lines";
import { stripWikiLinks } from "./memo-links";

// Each pattern repeats only single character classes, so none can backtrack for ever on a long line.
const REPLACEMENTS: readonly (readonly [RegExp, string])[] = [
  [/\[\^[^\][\s]+\]/g, ""], // footnote references
  [/<!--(?:img|audio|video|video-link|file):[^>\r\n]*-->/g, ""], // attachment markers
  [/!\[[^\][\r\n]*\]\([^()\s]*\)/g, ""], // images
  [/^([ \t]*(?:[-*+]|\d+[.)])[ \t]+)\[[ xX]\][ \t]*/gm, "$1"], // task boxes
  [/\[([^\][\r\n]*)\]\([^()\s]*\)/g, "$1"], // links
  [/^[ \t]*>[ \t>]*/gm, ""], // quote marks
  [/^[ \t]*#{1,6}[ \t]+/gm, ""], // heading marks
  [/^[ \t]*(?:[-*+]|\d+[.)])[ \t]+/gm, ""], // list marks
  [/\*\*([^*\r\n]+)\*\*/g, "$1"], // bold
  [/(?<![\p{L}\p{N}])__([^_\r\n]+)__(?![\p{L}\p{N}])/gu, "$1"],
  [/\*([^*\r\n]+)\*/g, "$1"], // italic
  [/(?<![\p{L}\p{N}])_([^_\r\n]+)_(?![\p{L}\p{N}])/gu, "$1"],
  [/~~([^~\r\n]+)~~/g, "$1"], // strike-through
  [/`+/g, ""], // inline code marks
];

/**
 * A Markdown text as plain text: links as their text (memo links as their aliases), marks removed, white space
 * collapsed. No pattern reaches over a line break, so the text is done run of lines by run.
 */
export function markdownToPlainText(markdown: string): string {
  const text = stripWikiLinks(markdown);
  const pieces: string[] = [];
  for (const [from, to] of lineChunks(text)) {
    let piece = text.slice(from, to);
    for (const [pattern, replacement] of REPLACEMENTS) piece = piece.replace(pattern, replacement);
    piece = piece.replace(/\s+/g, " ");
    // A blank run across two pieces is one blank.
    if (piece.startsWith(" ") && pieces.at(-1)?.endsWith(" ")) piece = piece.slice(1);
    if (piece !== "") pieces.push(piece);
  }
  return pieces.join("").trim();
}
