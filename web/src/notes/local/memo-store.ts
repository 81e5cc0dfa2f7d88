// Rarid from the service into the mirror, the `sync_state` table and the reading-relation mirror.
import type { Memo } from "../content";
import { replaceSyncedAttachments } from "./attachment-rows";
import { dbExecute, dbSelect } from "./db";
import { MEMO_COLUMNS, memoRowValues, protoToMemoRow } from "./memo-row";

const UPSERT =
  `INSERT INTO memo (${MEMO_COLUMNS.join(", ")}) VALUES (${MEMO_COLUMNS.map(() => "?").join(", ")}) ` +
  "ON CONFLICT(name) DO UPDATE SET state = excluded.state, creator = excluded.creator, create_time = excluded.create_time, " +
  "update_time = excluded.update_time, display_time = excluded.display_time, content = excluded.content, " +
  "visibility = excluded.visibility, pinned = excluded.pinned, tags = excluded.tags, parent = excluded.parent, " +
  "snippet = excluded.snippet, payload = excluded.payload, sync_status = 'synced', " +
  "base_update_time = excluded.base_update_time, base_content = excluded.base_content, deleted_at = 0";

function checkCreator(memo: Memo): void {
  if (!memo.creator) throw new Error("Cannot store a memo without a creator");
}

/** Mirrors a record from the service; a row with local changes keeps them, its synced attachment rows are replaced all the same. */
export async function storeMemoLocally(memo: Memo): Promise<void> {
  checkCreator(memo);
  await dbExecute(`${UPSERT} WHERE memo.sync_status = 'synced'`, memoRowValues(protoToMemoRow(memo)));
  await replaceSyncedAttachments(memo.name ?? "", memo.attachments ?? []);
}

/**
 * Writes a record from the service over the row; with `expectLocalUpdateTime`, only while the row's
 * `local_update_time` still equals it. Answers whether it wrote.
 */
export async function applyServerMemo(memo: Memo, expectLocalUpdateTime?: number): Promise<boolean> {
  checkCreator(memo);
  const values = memoRowValues(protoToMemoRow(memo));
  if (expectLocalUpdateTime === undefined) {
    await dbExecute(UPSERT, values);
  } else {
    const r = await dbExecute(`${UPSERT} WHERE memo.local_update_time = ?`, [...values, expectLocalUpdateTime]);
    if (r.rowsAffected === 0) return false;
  }
  await replaceSyncedAttachments(memo.name ?? "", memo.attachments ?? []);
  return true;
}

/** `name:user` — every sync-state key is per user. */
export function syncStateKey(name: string, user: string): string {
  return `${name}:${user}`;
}

/** The stored text, or "" for a key never written. */
export async function getSyncState(key: string): Promise<string> {
  const rows = await dbSelect<{ value: string }>("SELECT value FROM sync_state WHERE key = ? LIMIT 1", [key]);
  return rows[0]?.value ?? "";
}

export async function setSyncState(key: string, value: string): Promise<void> {
  await dbExecute("INSERT INTO sync_state (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", [key, value]);
}

export interface ReadingRelationRow {
  memo: string;
  related: string;
  kind: string;
  cross_book: number;
  reason: string;
  source: string;
  status: string;
  line_hash: string;
  updated_ts: number;
}

export async function storeReadingRelation(r: ReadingRelationRow): Promise<void> {
  await dbExecute(
    "INSERT INTO reading_relation (memo, related, kind, cross_book, reason, source, status, line_hash, updated_ts) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) " +
      "ON CONFLICT(memo, related) DO UPDATE SET kind = excluded.kind, cross_book = excluded.cross_book, reason = excluded.reason, " +
      "source = excluded.source, status = excluded.status, line_hash = excluded.line_hash, updated_ts = excluded.updated_ts",
    [r.memo, r.related, r.kind, r.cross_book, r.reason, r.source, r.status, r.line_hash, r.updated_ts],
  );
}
