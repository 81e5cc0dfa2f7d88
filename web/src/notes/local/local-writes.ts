// Memo writes in the local mirror first; the sync engine sends them later.
import {
  deviceSnippet,
  localMemoTags,
  memoNamePrefix,
  newDeviceId,
  type Memo,
  type MemoState,
  type TemplateRef,
  type Visibility,
} from "../content";
import { attachmentsByMemo } from "./attachment-rows";
import { removeLocalFiles } from "./attachment-local";
import { dbExecute, dbSelect } from "./db";
import { localEnv } from "./environment";
import { rewriteLinksToDeleted, deletedMemoTitle } from "./deleted-links";
import { MEMO_COLUMNS, memoRowToProto, memoRowValues, stateText, visibilityText, type MemoRow } from "./memo-row";
import { computeMemoRelations, mergeRelations } from "./memo-relations";
import { payloadWithReadingEdited, payloadWithRelations } from "./payload";

const CREATOR = /^users\/[^/]+/;

export function nowSecs(): number {
  return Math.floor(Date.now() / 1000);
}

/** "rarid/" + 22 random characters: the name of a memo made here, which the service keeps. */
export function newLocalMemoName(): string {
  return memoNamePrefix + newDeviceId();
}

export interface LocalCreate {
  content: string;
  visibility?: Visibility;
  creator?: string;
  template?: TemplateRef;
  parent?: string;
}

export async function createMemoLocally(input: LocalCreate): Promise<Memo> {
  const creator = input.creator || localEnv().currentUser() || "";
  if (!CREATOR.test(creator)) throw new Error("Cannot create a local memo without a creator");
  const name = newLocalMemoName();
  const now = nowSecs();
  const relations = await computeMemoRelations(name, input.content);
  const base = input.template ? JSON.stringify({ template: input.template }) : "{}";
  const row: MemoRow = {
    name,
    state: "NORMAL",
    creator,
    create_time: now,
    update_time: now,
    display_time: now,
    content: input.content,
    visibility: visibilityText(input.visibility),
    pinned: 0,
    tags: JSON.stringify(localMemoTags(input.content)),
    parent: input.parent ?? null,
    snippet: deviceSnippet(input.content),
    payload: payloadWithRelations(base, relations),
    sync_status: "pending_create",
    base_update_time: 0,
    base_content: "",
    local_update_time: now,
    deleted_at: 0,
  };
  await dbExecute(`INSERT INTO memo (${MEMO_COLUMNS.join(", ")}) VALUES (${MEMO_COLUMNS.map(() => "?").join(", ")})`, memoRowValues(row));
  return memoRowToProto(row);
}

export interface LocalEdit {
  content?: string;
  visibility?: Visibility;
  pinned?: boolean;
  state?: MemoState;
}

async function readRow(name: string): Promise<MemoRow> {
  const rows = await dbSelect<MemoRow>("SELECT * FROM memo WHERE name = ? LIMIT 1", [name]);
  if (!rows[0]) throw new Error(`memo not found in local store: ${name}`);
  return rows[0];
}

/** The record of a row with its attachments. */
export async function withAttachments(row: MemoRow): Promise<Memo> {
  const memo = memoRowToProto(row);
  memo.attachments = (await attachmentsByMemo([row.name])).get(row.name) ?? [];
  return memo;
}

/** A row edited here is "dirty", except one never sent, which stays "pending_create". */
export function editedStatus(status: string): "pending_create" | "dirty" {
  return status === "pending_create" ? "pending_create" : "dirty";
}

/** Derived columns of a new content: tags, snippet and the payload's relations (incoming ones kept). */
export async function derivedFromContent(row: Pick<MemoRow, "name" | "payload">, content: string) {
  const outgoing = await computeMemoRelations(row.name, content);
  return {
    tags: JSON.stringify(localMemoTags(content)),
    snippet: deviceSnippet(content),
    payload: payloadWithRelations(row.payload, mergeRelations(row.payload, row.name, outgoing)),
  };
}

export async function editMemoLocally(name: string, edit: LocalEdit): Promise<Memo> {
  const old = await readRow(name);
  const next: MemoRow = { ...old };
  if (edit.visibility !== undefined) next.visibility = visibilityText(edit.visibility);
  if (edit.pinned !== undefined) next.pinned = edit.pinned ? 1 : 0;
  if (edit.state !== undefined) next.state = stateText(edit.state);
  if (edit.content !== undefined) {
    Object.assign(next, { content: edit.content }, await derivedFromContent(old, edit.content));
    if (edit.content !== old.content) next.payload = payloadWithReadingEdited(next.payload);
  }
  const now = nowSecs();
  Object.assign(next, { update_time: now, display_time: now, local_update_time: now, sync_status: editedStatus(old.sync_status) });
  await dbExecute(
    "UPDATE memo SET content=?, visibility=?, pinned=?, state=?, tags=?, snippet=?, payload=?, update_time=?, display_time=?, local_update_time=?, sync_status=? WHERE name=?",
    [next.content, next.visibility, next.pinned, next.state, next.tags, next.snippet, next.payload, now, now, now, next.sync_status, name],
  );
  return withAttachments(next);
}

/** Deletes here: links to the memo in other rarid are rewritten; a memo never sent goes at once, any other is marked. */
export async function deleteMemoLocally(name: string): Promise<void> {
  const rows = await dbSelect<{ sync_status: string; content: string }>("SELECT sync_status, content FROM memo WHERE name = ? LIMIT 1", [
    name,
  ]);
  const row = rows[0];
  if (!row) return;
  const id = name.slice(memoNamePrefix.length);
  const title = deletedMemoTitle(row.content);
  const linking = await dbSelect<MemoRow>("SELECT * FROM memo WHERE instr(content, ?) > 0 AND name != ? AND sync_status != 'deleted'", [
    `[[memo:${id}`,
    name,
  ]);
  for (const other of linking) {
    const content = rewriteLinksToDeleted(other.content, id, title);
    if (content === other.content) continue;
    const d = await derivedFromContent(other, content);
    const now = nowSecs();
    await dbExecute(
      "UPDATE memo SET content=?, tags=?, snippet=?, payload=?, update_time=?, display_time=?, local_update_time=?, sync_status=? WHERE name=?",
      [content, d.tags, d.snippet, d.payload, now, now, now, editedStatus(other.sync_status), other.name],
    );
  }
  if (row.sync_status === "pending_create") return hardDeleteMemo(name);
  const now = nowSecs();
  await dbExecute("UPDATE memo SET sync_status='deleted', deleted_at=?, local_update_time=? WHERE name=?", [now, now, name]);
}

/** Removes the memo's row, its attachment rows and their local files (file errors ignored). */
export async function hardDeleteMemo(name: string): Promise<void> {
  const files = await dbSelect<{ local_path: string | null; thumb_path: string | null; preview_path: string | null }>(
    "SELECT local_path, thumb_path, preview_path FROM attachment WHERE memo_name = ?",
    [name],
  );
  for (const f of files) await removeLocalFiles([f.local_path, f.thumb_path, f.preview_path]);
  await dbExecute("DELETE FROM attachment WHERE memo_name = ?", [name]);
  await dbExecute("DELETE FROM memo WHERE name = ?", [name]);
}
