// After the service renamed or removed a tag: the same change in the mirror's normal rarid. The rows'
// states stay as they are, so nothing is sent back.
import { dbExecute, dbSelect } from "./db";
import { isLocalFirst } from "./environment";
import { nowSecs } from "./local-writes";
import { readTags, type MemoRow } from "./memo-row";

const CONTENT_TAG = /#([^\s#]\S*)/g;
const SNIPPET_MAX = 120;

function isAtOrBelow(tag: string, root: string): boolean {
  return tag === root || tag.startsWith(`${root}/`);
}

function snippetOf(content: string): string {
  const line = content.split("\n")[0] ?? "";
  return line.length > SNIPPET_MAX ? `${line.slice(0, SNIPPET_MAX)}…` : line;
}

type Rewrite = (content: string, tags: string[]) => { content: string; tags: string[] };

async function rewriteRows(root: string, rewrite: Rewrite): Promise<number> {
  if (!isLocalFirst() || root === "") return 0;
  const rows = await dbSelect<MemoRow>("SELECT * FROM memo WHERE deleted_at = 0 AND state = 'NORMAL'");
  let changed = 0;
  for (const row of rows) {
    const tags = readTags(row.tags);
    if (!tags.some((t) => isAtOrBelow(t, root)) && !row.content.includes(`#${root}`)) continue;
    const next = rewrite(row.content, tags);
    const nextTags = JSON.stringify(next.tags);
    if (next.content === row.content && nextTags === JSON.stringify(tags)) continue;
    const now = nowSecs();
    await dbExecute(
      "UPDATE memo SET content=?, tags=?, snippet=?, update_time=?, display_time=?, base_content=CASE WHEN sync_status='synced' THEN ? ELSE base_content END WHERE name=?",
      [next.content, nextTags, snippetOf(next.content), now, now, next.content, row.name],
    );
    changed += 1;
  }
  return changed;
}

/** "#old" becomes "#new" and "#old/x" becomes "#new/x", in contents and tag lists; answers the rows changed. */
export function renameLocalTag(oldTag: string, newTag: string): Promise<number> {
  const rename = (t: string) => (isAtOrBelow(t, oldTag) ? newTag + t.slice(oldTag.length) : t);
  return rewriteRows(oldTag, (content, tags) => ({
    content: content.replace(CONTENT_TAG, (whole, t: string) => (isAtOrBelow(t, oldTag) ? `#${rename(t)}` : whole)),
    tags: [...new Set(tags.map(rename))],
  }));
}

function isBlank(c: string | undefined): boolean {
  return c === " " || c === "\t";
}

/** "#tag" and the tags below it leave contents (with one neighbouring blank) and tag lists; answers the rows changed. */
export function stripLocalTag(tag: string): Promise<number> {
  return rewriteRows(tag, (content, tags) => {
    let out = "";
    let at = 0;
    for (const m of content.matchAll(CONTENT_TAG)) {
      if (!isAtOrBelow(m[1], tag) || m.index < at) continue;
      let from = m.index;
      let to = from + m[0].length;
      if (isBlank(content[to])) to += 1;
      else if (from > at && isBlank(content[from - 1])) from -= 1;
      out += content.slice(at, from);
      at = to;
    }
    return { content: out + content.slice(at), tags: tags.filter((t) => !isAtOrBelow(t, tag)) };
  });
}
