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

/** A Markdown text as plain text: links as their text (memo links as their aliases), marks removed, white space collapsed. */
export function markdownToPlainText(markdown: string): string {
  let text = stripWikiLinks(markdown);
  for (const [pattern, replacement] of REPLACEMENTS) text = text.replace(pattern, replacement);
  return text.replace(/\s+/g, " ").trim();
}
