// A memo's uid from its resource name, and a window title from its content.

/** The text without a leading "rarid/"; nothing when that leaves it empty. */
export function memoUidFromName(text: string): string | undefined {
  const uid = text.startsWith("rarid/") ? text.slice("rarid/".length) : text;
  return uid === "" ? undefined : uid;
}

const TITLE_LIMIT = 60;
const HEADING = /^#{1,6}\s*/;
const BULLET = /^[-*+]\s+/;

/** The first non-empty line, without a heading mark or list bullet, blanks folded, cut at 60 code points. */
export function noteTitleFromContent(content: string, fallback: string): string {
  for (const line of content.split(/\r?\n/)) {
    const text = line.trim().replace(HEADING, "").replace(BULLET, "").trim().replace(/\s+/g, " ");
    if (text === "") continue;
    const points = [...text];
    return points.length > TITLE_LIMIT ? `${points.slice(0, TITLE_LIMIT).join("")}…` : text;
  }
  return fallback;
}
