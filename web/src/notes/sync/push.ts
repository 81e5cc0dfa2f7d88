// Sends the signed-in user's local creations, edits and deletions, oldest first. A row edited while
// it was being sent stays "dirty" against the new base and goes out again next time.
import { Code, ConnectError } from "../../frame/service/api";
import type { Memo, MemoState, Visibility } from "../content";
import { memoNamePrefix } from "../content";
import { hardDeleteMemo, nowSecs } from "../local/local-writes";
import { timestampToSecs, type MemoRow } from "../local/memo-row";
import { markMemoSent, markPendingCreate, memoRowByName, memoRowsWithStatus } from "../local/memo-sync-rows";

/** The four service operations of the push, replaceable as one record. */
export interface PushAdapter {
  /** Answers the new name and update time in seconds. */
  createMemo(row: MemoRow): Promise<{ name: string; updateSecs: number }>;
  /** Sets the memo's attachments on the service; `force` sends them even when unchanged since last time. */
  linkAttachments(name: string, options: { force: boolean }): Promise<void>;
  /** Answers the update time in seconds, and whether the row was resolved by a merge instead. */
  updateMemo(row: MemoRow): Promise<{ updateSecs: number; merged: boolean }>;
  deleteMemo(name: string): Promise<void>;
}

export interface PushResult {
  pushed: number;
  failed: number;
  /** Of the failed, the rows the service refused as invalid: they wait for an edit, not for the next cycle. */
  refused: number;
}

const codeOf = (error: unknown) => ConnectError.from(error).code;

/** The fields of a row that the service's create and update take. */
export function pushedFields(row: MemoRow): Memo {
  return {
    name: row.name,
    content: row.content,
    visibility: row.visibility as Visibility,
    pinned: row.pinned === 1,
    state: row.state as MemoState,
  };
}

export function uidOf(name: string): string {
  return name.startsWith(memoNamePrefix) ? name.slice(memoNamePrefix.length) : name;
}

export { timestampToSecs };

/**
 * A create carries content, visibility and template only: a row that was archived or pinned before its
 * first push sends its state and pin as an update right after, so the service ends as the mirror.
 * Answers the update time the row is then marked pushed with.
 */
async function withStateAndPin(adapter: PushAdapter, row: MemoRow, createdSecs: number): Promise<number> {
  if (row.state !== "ARCHIVED" && row.pinned !== 1) return createdSecs;
  return (await adapter.updateMemo({ ...row, base_update_time: 0 })).updateSecs;
}

export function createPusher(signedInUser: () => string | undefined) {
  /** Memo name → the `local_update_time` at which the service refused the row as invalid. */
  const refused = new Map<string, number>();
  let running: Promise<PushResult> | undefined;

  const isRefused = (row: MemoRow) => refused.get(row.name) === row.local_update_time;
  /** Answers whether the service refused the row as invalid. */
  const remember = (row: MemoRow, error: unknown) => {
    if (codeOf(error) !== Code.InvalidArgument) return false;
    refused.set(row.name, row.local_update_time);
    console.warn("[sync] 服务端拒绝这份内容，改过之前不再重推", row.name);
    return true;
  };

  async function push(adapter: PushAdapter, user: string): Promise<PushResult> {
    let pushed = 0;
    let failed = 0;
    let refusedNow = 0;
    for (const row of await memoRowsWithStatus(user, "pending_create")) {
      if (isRefused(row)) continue;
      try {
        const created = await adapter.createMemo(row);
        await adapter.linkAttachments(created.name, { force: true });
        await markMemoSent(row, await withStateAndPin(adapter, row, created.updateSecs));
        pushed += 1;
      } catch (error) {
        if (codeOf(error) === Code.AlreadyExists || /already exists/i.test(ConnectError.from(error).rawMessage)) {
          await markMemoSent(row, await withStateAndPin(adapter, row, nowSecs()));
          pushed += 1;
        } else {
          if (remember(row, error)) refusedNow += 1;
          failed += 1;
        }
      }
    }
    for (const row of await memoRowsWithStatus(user, "dirty")) {
      if (isRefused(row)) continue;
      try {
        const { updateSecs, merged } = await adapter.updateMemo(row);
        if (merged) {
          if ((await memoRowByName(row.name))?.sync_status === "synced") pushed += 1;
        } else {
          await markMemoSent(row, updateSecs);
          pushed += 1;
          await adapter.linkAttachments(row.name, { force: false });
        }
      } catch (error) {
        if (codeOf(error) !== Code.NotFound) {
          if (remember(row, error)) refusedNow += 1;
          failed += 1;
          continue;
        }
        // Gone on the service: an unchanged row goes too; local edits are kept and created again.
        if (row.content === row.base_content) {
          console.warn("[sync] 服务端已无此笔记，清掉本地残留", row.name);
          await hardDeleteMemo(row.name);
          pushed += 1;
        } else {
          await markPendingCreate(row.name, row.local_update_time);
        }
      }
    }
    for (const row of await memoRowsWithStatus(user, "deleted")) {
      try {
        await adapter.deleteMemo(row.name);
      } catch (error) {
        if (codeOf(error) !== Code.NotFound) {
          failed += 1;
          continue;
        }
      }
      await hardDeleteMemo(row.name);
      pushed += 1;
    }
    return { pushed, failed, refused: refusedNow };
  }

  return {
    /** Single-flight: a call while a push runs answers the running one. */
    pushPendingRarid(adapter: PushAdapter): Promise<PushResult> {
      const user = signedInUser();
      if (!user) return Promise.resolve({ pushed: 0, failed: 0, refused: 0 });
      running ??= push(adapter, user).finally(() => (running = undefined));
      return running;
    },
  };
}

/** The service's update time of a record in seconds, or now when it has none. */
export function updateSecsOf(memo: Memo): number {
  return timestampToSecs(memo.updateTime) || nowSecs();
}
