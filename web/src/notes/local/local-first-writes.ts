// The three memo writes every screen uses: inside the shell into the mirror first (the sync engine sends
// them later) unless the mirror cannot represent the write; outside the shell to the service.
import type { Memo } from "../content";
import { replaceSyncedAttachments } from "./attachment-rows";
import { dbSelect } from "./db";
import { isLocalFirst, isOfflineLocalFirst, localEnv } from "./environment";
import { createMemoLocally, deleteMemoLocally, editMemoLocally, type LocalEdit } from "./local-writes";
import { timestampToSecs, type MemoRow } from "./memo-row";
import { applyServerMemo, storeMemoLocally } from "./memo-store";
import { readLocalMemo } from "./offline-reads";

const EDIT_PATHS = ["content", "visibility", "pinned", "state"] as const;

/** Mask paths the mirror can write itself; attachments only while offline. */
function ownedPaths(): Set<string> {
  const owned = new Set<string>([...EDIT_PATHS, "update_time"]);
  if (isOfflineLocalFirst()) owned.add("attachments");
  return owned;
}

/** Creates on the service whatever the memo holds; inside the shell the answer is mirrored and a cycle asked for. */
export async function createMemoOnServer(memo: Memo, memoId?: string): Promise<Memo> {
  const env = localEnv();
  const created = await env.selfWrite(() => env.service.createMemo(memo, memoId));
  if (!isLocalFirst()) return created;
  await storeMemoLocally(created);
  env.scheduleSync();
  return created;
}

/** A `memoId` applies only to a memo created on the service. */
export async function createMemoLocalFirst(memo: Memo, memoId?: string): Promise<Memo> {
  const env = localEnv();
  if (!isLocalFirst()) return createMemoOnServer(memo, memoId);
  const serviceOnly =
    memo.collection === true ||
    (memo.relations ?? []).length > 0 ||
    !!memo.parent ||
    memo.location !== undefined ||
    ((memo.attachments ?? []).length > 0 && env.isOnline());
  if (serviceOnly) return createMemoOnServer(memo, memoId);
  const created = await createMemoLocally({
    content: memo.content ?? "",
    visibility: memo.visibility,
    creator: env.currentUser(),
    template: memo.template?.name ? { id: memo.template.id ?? "", name: memo.template.name } : undefined,
  });
  env.scheduleSync();
  return created;
}

/**
 * Mirrors the service's answer to an update. A row without unsent changes takes it; a row with unsent
 * changes meets it as a pulled memo meets one: nothing when the answer is the version the row is based on,
 * else the sync engine's merge, so that no local edit is lost.
 */
async function mirrorUpdateAnswer(answer: Memo): Promise<void> {
  const name = answer.name ?? "";
  const rows = await dbSelect<MemoRow>("SELECT * FROM memo WHERE name = ? LIMIT 1", [name]);
  const row = rows[0];
  if (!row || row.sync_status === "synced") {
    await applyServerMemo(answer);
    return;
  }
  const update = timestampToSecs(answer.updateTime);
  const isBase = update > 0 && update <= row.base_update_time && (answer.content ?? "") === row.base_content;
  const resolve = localEnv().resolveConflict;
  if (!isBase && row.sync_status !== "deleted" && resolve) await resolve(row, answer);
  await replaceSyncedAttachments(name, answer.attachments ?? []);
}

export async function updateMemoLocalFirst(memo: Memo, updateMask: readonly string[]): Promise<Memo> {
  const env = localEnv();
  const owned = ownedPaths();
  const local = isLocalFirst() && updateMask.length > 0 && updateMask.every((p) => owned.has(p));
  if (!local) {
    const answer = await env.selfWrite(() => env.service.updateMemo(memo, updateMask));
    if (isLocalFirst()) await mirrorUpdateAnswer(answer);
    env.scheduleSync();
    return answer;
  }
  const name = memo.name ?? "";
  const edits = EDIT_PATHS.filter((p) => updateMask.includes(p));
  if (updateMask.includes("attachments") && edits.length === 0) {
    env.scheduleSync();
    return readLocalMemo(name);
  }
  const edit: LocalEdit = {};
  if (edits.includes("content")) edit.content = memo.content ?? "";
  if (edits.includes("visibility")) edit.visibility = memo.visibility;
  if (edits.includes("pinned")) edit.pinned = memo.pinned === true;
  if (edits.includes("state")) edit.state = memo.state;
  const answer = await editMemoLocally(name, edit);
  env.scheduleSync();
  return answer;
}

export async function deleteMemoLocalFirst(name: string): Promise<void> {
  const env = localEnv();
  if (!isLocalFirst()) return env.selfWrite(() => env.service.deleteMemo(name));
  await deleteMemoLocally(name);
  env.scheduleSync();
}
