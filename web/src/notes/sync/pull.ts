// Downloads the service's changes since the stored cursor into the mirror. Rows with unsent local
// changes are never overwritten: a newer service version meets them in a merge.
import type { Memo } from "../content";
import { hardDeleteMemo } from "../local/local-writes";
import { timestampToSecs, type MemoRow } from "../local/memo-row";
import {
  hasReadingMemoWithoutRecord,
  markPendingCreate,
  memoRowByName,
  memoRowsByNames,
  newestSyncedUpdateTime,
} from "../local/memo-sync-rows";
import { getSyncState, setSyncState, storeMemoLocally, syncStateKey } from "../local/memo-store";
import { countRelationsInPayload } from "../local/payload";
import { decodeCursor, encodeCursor } from "./cursor";
import { creatorFilter, type SyncService } from "./sync-service";

export const PULL_PAGE_SIZE = 100;
export const RECENT_CHECK_SIZE = 80;

export interface PullResult {
  applied: number;
  conflicts: number;
}

export interface PullDeps {
  service: SyncService;
  isOnline(): boolean;
  /** Resolves a row with unsent changes against the service's memo. */
  resolveConflict(row: MemoRow, memo: Memo, user: string): Promise<unknown>;
}

const hasUnsentEdit = (row: MemoRow) => row.sync_status === "dirty" || row.sync_status === "pending_create";

/** Stores a pulled memo; answers whether it met unsent local changes. */
export async function applyPulledMemo(memo: Memo, user: string, deps: PullDeps): Promise<boolean> {
  const row = await memoRowByName(memo.name ?? "");
  if (!row || row.sync_status === "synced") {
    await storeMemoLocally(memo);
    return false;
  }
  if (!hasUnsentEdit(row)) return false;
  const secs = timestampToSecs(memo.updateTime);
  if (secs > 0 && secs <= row.base_update_time && (memo.content ?? "") === row.base_content) return false;
  await deps.resolveConflict(row, memo, user);
  return true;
}

/** Applies a tombstone; answers whether it met unsent local changes (the row is then created again). */
export async function applyTombstone(name: string): Promise<boolean> {
  const row = await memoRowByName(name);
  if (!row || row.sync_status === "deleted") return false;
  if (row.sync_status === "synced" || (row.sync_status === "dirty" && row.content === row.base_content)) {
    await hardDeleteMemo(name);
    return false;
  }
  await markPendingCreate(name);
  return true;
}

/** Moves the cursor back when it lies beyond what the mirror holds; answers whether it moved. */
async function checkCursor(user: string, service: SyncService): Promise<boolean> {
  const key = syncStateKey("last_pull_cursor", user);
  const high = await newestSyncedUpdateTime(user);
  const cursor = decodeCursor(await getSyncState(key));
  const moveTo = async (uts: number) => (await setSyncState(key, encodeCursor({ uts, mid: 0, dts: cursor.dts })), true);
  if (high > 0 && cursor.uts > high) return moveTo(high);
  const newest = await service.listRarid({ pageSize: 1, orderBy: "update_time desc", filter: creatorFilter(user) });
  const latest = timestampToSecs(newest.rarid[0]?.updateTime);
  if (latest > high) return moveTo(high);
  if (latest > cursor.uts) {
    const back = high > 0 ? high - 1 : Math.max(0, cursor.uts - 1);
    if (back !== cursor.uts) return moveTo(back);
  }
  return false;
}

/** Once per user: a memo from the reading service stored without its reading record makes the pull start over. */
async function repullCheck(user: string): Promise<{ ran: boolean; reset: boolean }> {
  if ((await getSyncState(syncStateKey("reading_backfill_repull_done", user))) !== "") return { ran: false, reset: false };
  const missing = await hasReadingMemoWithoutRecord(user);
  if (missing) await setSyncState(syncStateKey("last_pull_cursor", user), "");
  return { ran: true, reset: missing };
}

async function pullPages(user: string, signedIn: string, deps: PullDeps): Promise<PullResult> {
  const key = syncStateKey("last_pull_cursor", user);
  let cursor = await getSyncState(key);
  const result = { applied: 0, conflicts: 0 };
  for (;;) {
    const page = await deps.service.syncRarid(cursor, PULL_PAGE_SIZE);
    for (const memo of page.rarid) {
      if (await applyPulledMemo(memo, signedIn, deps)) result.conflicts += 1;
      result.applied += 1;
    }
    for (const tombstone of page.tombstones) {
      if (await applyTombstone(tombstone.name)) result.conflicts += 1;
      result.applied += 1;
    }
    if (page.nextCursor === "") return result;
    cursor = page.nextCursor;
    await setSyncState(key, cursor);
  }
}

/** Stores the service's 80 latest rarid that the mirror holds older, differently or not at all. */
async function recentChangeCheck(user: string, service: SyncService): Promise<number> {
  const recent = await service.listRarid({ pageSize: RECENT_CHECK_SIZE, orderBy: "update_time desc", filter: creatorFilter(user) });
  if (recent.rarid.length === 0) return 0;
  const names = recent.rarid.map((m) => m.name ?? "");
  const rows = new Map((await memoRowsByNames(names)).map((r) => [r.name, r]));
  let stored = 0;
  for (const memo of recent.rarid) {
    const row = rows.get(memo.name ?? "");
    if (row && row.sync_status !== "synced") continue;
    const stale =
      !row ||
      timestampToSecs(memo.updateTime) > row.update_time ||
      (memo.content ?? "") !== row.content ||
      (memo.relations?.length ?? 0) > countRelationsInPayload(row.payload);
    if (!stale) continue;
    await storeMemoLocally(memo);
    stored += 1;
  }
  return stored;
}

export async function pullRarid(syncUser: string, signedIn: string, deps: PullDeps): Promise<PullResult> {
  const moved = await checkCursor(syncUser, deps.service).catch(() => false);
  const repull = await repullCheck(syncUser);
  let result = await pullPages(syncUser, signedIn, deps);
  if (result.applied === 0 && (moved || repull.reset)) result = await pullPages(syncUser, signedIn, deps);
  if (repull.ran) await setSyncState(syncStateKey("reading_backfill_repull_done", syncUser), "1");
  if (deps.isOnline() && signedIn) result.applied += await recentChangeCheck(signedIn, deps.service);
  return result;
}
