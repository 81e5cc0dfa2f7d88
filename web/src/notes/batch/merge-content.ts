// The content, visibility and attachments of a memo merged from several sources.
import { findWikiLinks, memoNamePrefix, type Memo, type Visibility } from "../content";

const TITLE_MAX = 24;
const FENCE = /^\s*```/;
export const MERGE_SEPARATOR = "\n\n---\n\n";
export const UNTITLED_SOURCE = "这条笔记";

/** The first line that is neither blank, a code fence nor an image, without markup characters, cut to 24. */
export function shortTitle(content: string): string {
  const line = content.split("\n").find((l) => l.trim() !== "" && !l.trimStart().startsWith("```") && !l.trimStart().startsWith("!["));
  if (line === undefined) return "";
  const text = line.replace(/[#>*[\]`]/g, "").trim();
  const chars = [...text];
  return chars.length > TITLE_MAX ? `${chars.slice(0, TITLE_MAX).join("")}…` : text;
}

function closeOpenFence(text: string): string {
  const fences = text.split("\n").filter((l) => FENCE.test(l)).length;
  return fences % 2 === 1 ? `${text}\n\`\`\`` : text;
}

const uidOf = (name: string) => name.slice(memoNamePrefix.length);
const createdAt = (m: Memo) => Date.parse(m.createTime ?? "") || 0;

/** The sources by creation time, oldest first. */
export const oldestFirst = (sources: readonly Memo[]) => [...sources].sort((a, b) => createdAt(a) - createdAt(b));

export function mergedContent(sources: readonly Memo[]): string {
  const ordered = oldestFirst(sources);
  const titles = new Map(ordered.map((m) => [uidOf(m.name ?? ""), shortTitle(m.content ?? "")]));
  return ordered
    .map((m) => {
      let text = closeOpenFence((m.content ?? "").trimEnd());
      for (const link of findWikiLinks(text).reverse()) {
        if (!titles.has(link.uid)) continue;
        const shown = link.alias || titles.get(link.uid) || UNTITLED_SOURCE;
        text = text.slice(0, link.index) + shown + text.slice(link.index + link.raw.length);
      }
      return text;
    })
    .join(MERGE_SEPARATOR);
}

const PRIVACY: Visibility[] = ["PRIVATE", "PROTECTED", "PUBLIC"];

/** The most private visibility the sources set, else private. */
export function mergedVisibility(sources: readonly Memo[]): Visibility {
  const set = sources.map((m) => PRIVACY.indexOf(m.visibility ?? "VISIBILITY_UNSPECIFIED")).filter((i) => i >= 0);
  return set.length > 0 ? PRIVACY[Math.min(...set)]! : "PRIVATE";
}

/** The sources' attachments in order, each once, with the first source that held it. */
export function collectAttachments(sources: readonly Memo[]): Map<string, string> {
  const origins = new Map<string, string>();
  for (const m of sources) for (const a of m.attachments ?? []) if (a.name && !origins.has(a.name)) origins.set(a.name, m.name ?? "");
  return origins;
}
