// The memo table as the sync engine reads and marks it: rows by name or state, the newest synced
// time, and the marks a row carries between local edits and the service.
import { dbExecute, dbSelect, placeholders } from "./db";
import type { MemoRow, MemoSyncStatus } from "./memo-row";

export async function memoRowByName(name: string): Promise<MemoRow | undefined> {
  return (await dbSelect<MemoRow>("SELECT * FROM memo WHERE name = ? LIMIT 1", [name]))[0];
}

/** The rows of those names the mirror holds, in no particular order. */
export function memoRowsByNames(names: readonly string[]): Promise<MemoRow[]> {
  return dbSelect<MemoRow>(`SELECT * FROM memo WHERE name IN (${placeholders(names.length)})`, [...names]);
}

/** The user's rows in one sync state, oldest local change first. */
export function memoRowsWithStatus(user: string, status: MemoSyncStatus): Promise<MemoRow[]> {
  return dbSelect<MemoRow>("SELECT * FROM memo WHERE creator = ? AND sync_status = ? ORDER BY local_update_time ASC", [user, status]);
}

/** Whether the user has a creation or an edit the service has not had yet. */
export async function hasUnsentEdits(user: string): Promise<boolean> {
  const rows = await dbSelect("SELECT name FROM memo WHERE creator = ? AND sync_status IN ('pending_create', 'dirty') LIMIT 1", [user]);
  return rows.length > 0;
}

/** The newest `update_time` among the user's synced rows, 0 when there is none. */
export async function newestSyncedUpdateTime(user: string): Promise<number> {
  const [{ max_ut }] = await dbSelect<{ max_ut: number }>(
    "SELECT COALESCE(MAX(update_time), 0) AS max_ut FROM memo WHERE creator = ? AND sync_status = 'synced'",
    [user],
  );
  return max_ut;
}

/** Whether one of the user's rows came from the reading service without its reading record. */
export async function hasReadingMemoWithoutRecord(user: string): Promise<boolean> {
  const rows = await dbSelect(
    'SELECT name FROM memo WHERE creator = ? AND instr(payload, \'"source":"weread"\') > 0 AND instr(payload, \'"reading":\') = 0 LIMIT 1',
    [user],
  );
  return rows.length > 0;
}

/** The user's synced, unarchived top-level rows: those the service should still hold. */
export function syncedTopLevelRows(user: string): Promise<Pick<MemoRow, "name" | "payload">[]> {
  return dbSelect<{ name: string; payload: string }>(
    "SELECT name, payload FROM memo WHERE creator = ? AND sync_status = 'synced' AND state = 'NORMAL' AND (parent IS NULL OR parent = '')",
    [user],
  );
}

/**
 * Marks a row to be created on the service again, from no base; with `expectLocalUpdateTime`, only
 * while the row's `local_update_time` still equals it.
 */
export async function markPendingCreate(name: string, expectLocalUpdateTime?: number): Promise<void> {
  if (expectLocalUpdateTime === undefined) {
    await dbExecute("UPDATE memo SET sync_status='pending_create', base_update_time=0 WHERE name=?", [name]);
  } else {
    await dbExecute("UPDATE memo SET sync_status='pending_create', base_update_time=0 WHERE name=? AND local_update_time=?", [
      name,
      expectLocalUpdateTime,
    ]);
  }
}

/** Marks a row sent; when the user edited it meanwhile, it stays "dirty" against the new base. */
export async function markMemoSent(row: MemoRow, updateSecs: number): Promise<void> {
  const r = await dbExecute(
    "UPDATE memo SET sync_status='synced', base_update_time=?, update_time=?, base_content=? WHERE name=? AND local_update_time=?",
    [updateSecs, updateSecs, row.content, row.name, row.local_update_time],
  );
  if (r.rowsAffected > 0) return;
  await dbExecute("UPDATE memo SET sync_status='dirty', base_update_time=?, base_content=? WHERE name=? AND sync_status=?", [
    updateSecs,
    row.content,
    row.name,
    row.sync_status,
  ]);
}

/** A merged text written over a row with unsent changes, against the service version it merged with. */
export interface MergedWrite {
  content: string;
  tags: string[];
  snippet: string;
  /** Seconds; the row's update, display and local update time. */
  now: number;
  baseUpdateTime: number;
  baseContent: string;
}

/** Writes a merge over the row, "dirty" against its new base, only while `local_update_time` is as read. Answers whether it wrote. */
export async function writeMergedMemo(row: Pick<MemoRow, "name" | "local_update_time">, merge: MergedWrite): Promise<boolean> {
  const r = await dbExecute(
    "UPDATE memo SET content=?, tags=?, snippet=?, update_time=?, display_time=?, local_update_time=?, sync_status=?, " +
      "base_update_time=?, base_content=? WHERE name=? AND local_update_time=?",
    [
      merge.content,
      JSON.stringify(merge.tags),
      merge.snippet,
      merge.now,
      merge.now,
      merge.now,
      "dirty",
      merge.baseUpdateTime,
      merge.baseContent,
      row.name,
      row.local_update_time,
    ],
  );
  return r.rowsAffected > 0;
}
