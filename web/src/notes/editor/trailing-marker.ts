// Where a trailing marker line (for example the AI cache line) goes in a memo text.

export interface TrailingMarkerEdit {
  from: number;
  to: number;
  insert: string;
}

const ENDS_WITH_BLANK_LINE = /(?:^|\n)[ \t]*\r?\n[ \t]*$/;

/**
 * The edit that puts `line` in place of the first line starting (after white space) with `prefix`,
 * or appends it after two line breaks (one when the text ends with one, none when it is empty or
 * ends with a blank line). None when nothing changes or when `touches` says the replaced line is
 * under the user's selection.
 */
export function trailingMarkerEdit(
  text: string,
  prefix: string,
  line: string,
  touches: (from: number, to: number) => boolean = () => false,
): TrailingMarkerEdit | null {
  let start = 0;
  while (start <= text.length) {
    const breakAt = text.indexOf("\n", start);
    const end = breakAt < 0 ? text.length : breakAt;
    const lineEnd = end > start && text[end - 1] === "\r" ? end - 1 : end;
    if (text.slice(start, lineEnd).trimStart().startsWith(prefix)) {
      if (touches(start, lineEnd) || text.slice(start, lineEnd) === line) return null;
      return { from: start, to: lineEnd, insert: line };
    }
    if (breakAt < 0) break;
    start = breakAt + 1;
  }
  const glue = text === "" || ENDS_WITH_BLANK_LINE.test(text) ? "" : text.endsWith("\n") ? "\n" : "\n\n";
  return { from: text.length, to: text.length, insert: glue + line };
}
