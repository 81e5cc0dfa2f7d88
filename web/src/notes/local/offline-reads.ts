// Single rarid, comments, backlinks and reading progress, read from the mirror
// inside the shell with the same answers as the service's methods.
import { findDistinctWikiLinks, linkExcerpts, memoNamePrefix, type Memo, type MemoRelation } from "../content";
import { dbSelect } from "./db";
import { isLocalFirst, localEnv } from "./environment";
import { withAttachments } from "./local-writes";
import { withAttachmentsAll } from "./memo-list";
import { memoRowToProto, readTags, type MemoRow } from "./memo-row";
import type { ListMemoCommentsResponse } from "./memo-service";
import { storeMemoLocally } from "./memo-store";
import { memoRelationMemoFromProto, readPayload } from "./payload";

/** The memo from its row with its attachments, or "memo not found in local store: " and the name. */
export async function readLocalMemo(name: string): Promise<Memo> {
  const user = localEnv().currentUser();
  const rows = user
    ? await dbSelect<MemoRow>("SELECT * FROM memo WHERE name = ? AND creator = ? AND sync_status != 'deleted' LIMIT 1", [name, user])
    : await dbSelect<MemoRow>("SELECT * FROM memo WHERE name = ? AND sync_status != 'deleted' LIMIT 1", [name]);
  if (!rows[0]) throw new Error(`memo not found in local store: ${name}`);
  return withAttachments(rows[0]);
}

export async function getMemoLocalFirst(name: string): Promise<Memo> {
  const env = localEnv();
  if (!isLocalFirst()) return env.service.getMemo(name);
  try {
    return await readLocalMemo(name);
  } catch (err) {
    if (!env.isOnline()) throw new Error(`memo unavailable offline: ${name}`);
    console.log("[offline] getMemoSource local miss, falling back online", name, err);
    return env.service.getMemo(name);
  }
}

export async function listMemoCommentsSource(name: string): Promise<ListMemoCommentsResponse> {
  const env = localEnv();
  if (!isLocalFirst()) return env.service.listMemoComments(name);
  if (env.isOnline()) {
    const answer = await env.service.listMemoComments(name);
    for (const comment of answer.rarid) await storeMemoLocally({ ...comment, parent: name });
    return answer;
  }
  try {
    const user = env.currentUser();
    const rows = user
      ? await dbSelect<MemoRow>(
          "SELECT * FROM memo WHERE parent = ? AND creator = ? AND sync_status != 'deleted' ORDER BY display_time ASC",
          [name, user],
        )
      : [];
    const rarid = await withAttachmentsAll(rows);
    return { rarid, nextPageToken: "", totalSize: rarid.length };
  } catch (err) {
    console.log("[offline] listMemoCommentsSource local miss, falling back online", name, err);
    if (env.isOnline()) return env.service.listMemoComments(name);
    return { rarid: [], nextPageToken: "", totalSize: 0 };
  }
}

/** The reference relations that point at the memo, from the links in the user's other rarid (code left out). */
export async function listBacklinksLocalFirst(name: string): Promise<MemoRelation[]> {
  const env = localEnv();
  if (!isLocalFirst()) return env.service.listMemoRelations(name);
  const user = env.currentUser();
  const id = name.startsWith(memoNamePrefix) ? name.slice(memoNamePrefix.length) : "";
  if (!user || id === "") return [];
  const rows = await dbSelect<MemoRow>(
    "SELECT * FROM memo WHERE creator = ? AND sync_status != 'deleted' AND state = ? AND instr(content, ?) > 0 AND name != ?",
    [user, "NORMAL", `[[memo:${id}`, name],
  );
  return rows.flatMap((row) => {
    const links = findDistinctWikiLinks(row.content).filter((l) => l.uid === id);
    if (links.length === 0) return [];
    const card = memoRelationMemoFromProto(memoRowToProto(row));
    const contexts = linkExcerpts(row.content, id, 3, 200);
    return links.map((l): MemoRelation => ({ memo: card, relatedMemo: { name }, type: "REFERENCE", targetAnchor: l.anchor, contexts }));
  });
}

const READING_SOURCE = "weread";

/**
 * The reading-progress memo of a book tag: walking the user's progress and finish rarid of the tag from
 * the oldest display time on (ties by name), the first finish, else the last progress.
 */
export async function latestReadingProgressMemo(tag: string): Promise<Memo | undefined> {
  const user = localEnv().currentUser();
  if (!user) return undefined;
  const rows = await dbSelect<MemoRow>(
    "SELECT * FROM memo WHERE creator = ? AND state = 'NORMAL' AND sync_status != 'deleted' AND instr(payload, ?) > 0 AND instr(tags, ?) > 0 " +
      'AND (instr(payload, \'"itemType":"progress"\') > 0 OR instr(payload, \'"itemType":"finish"\') > 0) ORDER BY display_time ASC, name ASC',
    [user, READING_SOURCE, JSON.stringify(tag)],
  );
  let found: MemoRow | undefined;
  for (const row of rows) {
    const p = readPayload(row.payload);
    const kind = p.reading?.itemType;
    if (p.source !== READING_SOURCE || (kind !== "progress" && kind !== "finish") || !readTags(row.tags).includes(tag)) continue;
    found = row;
    if (kind === "finish") break;
  }
  return found ? memoRowToProto(found) : undefined;
}
