// Adding hash tags to a memo's content: on the body's first line when it already holds a hash tag,
// else as a new first line; the front matter stays as it is.
import { parseFrontMatter } from "../content";

const FIRST_LINE_TAG = /(?:^|\s)#([^\s#]+)/g;

/** Trim, drop leading "#", trim, blanks become "-"; an empty result is no tag. */
export function normalizeBatchTag(text: string): string {
  return text.trim().replace(/^#+/, "").trim().replace(/\s+/g, "-");
}

/** The content with the tags added, or the same content when the first line carries them all. */
export function addTagsToContent(content: string, tags: readonly string[]): string {
  const fm = parseFrontMatter(content);
  const head = content.slice(0, fm.to);
  const body = content.slice(fm.to);
  const lineEnd = body.indexOf("\n");
  const first = lineEnd < 0 ? body : body.slice(0, lineEnd);
  const present = new Set([...first.matchAll(FIRST_LINE_TAG)].map((m) => m[1]));
  const wanted = [...new Set(tags.map(normalizeBatchTag).filter(Boolean))].filter((t) => !present.has(t));
  if (wanted.length === 0) return content;
  const written = wanted.map((t) => `#${t}`).join(" ");
  if (present.size > 0) return head + first.trimEnd() + " " + written + body.slice(first.length);
  return head + written + "\n" + body;
}
