const VIDEO_EXTENSIONS: readonly string[] = [".mp4", ".m3u8", ".mov", ".webm", ".m4v"];
const LINK_LINE = /^[ \t]*\[([^\]\r\n]*)\]\((https?:\/\/[^\s()]+)\)[ \t]*$/;

/**
 * A line that holds only a Markdown link to a video file (http or https, the path ending in a video
 * extension): the title for display (a leading "▶" and blanks dropped) and the address.
 */
export function parseVideoLinkLine(line: string): { title: string; url: string } | undefined {
  const m = LINK_LINE.exec(line);
  if (!m) return undefined;
  let path: string;
  try {
    path = new URL(m[2]).pathname.toLowerCase();
  } catch {
    return undefined;
  }
  if (!VIDEO_EXTENSIONS.some((ext) => path.endsWith(ext))) return undefined;
  return { title: m[1].replace(/^[\s▶]+/u, ""), url: m[2] };
}
