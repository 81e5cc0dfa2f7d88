// Brings a row with unsent local changes together with the service's newer version: a three-way
// merge when the row knows the version its edit started from, else a conflict copy of the local text.
import { deviceSnippet, type Memo, type Visibility } from "../content";
import { applyServerMemo } from "../local/memo-store";
import { createMemoLocally, hardDeleteMemo, nowSecs } from "../local/local-writes";
import { timestampToSecs, type MemoRow } from "../local/memo-row";
import { memoRowByName, writeMergedMemo } from "../local/memo-sync-rows";
import { conflictCopyContent } from "./conflict-copy";
import { mergeMemoContent, removeOldConflicts } from "./merge";

/** Every distinct text after a "#" up to the next white space, in order of first appearance. */
export function mergedTextTags(text: string): string[] {
  return [...new Set([...text.matchAll(/#(\S+)/g)].map((m) => m[1]))];
}

function copyVisibility(text: string): Visibility {
  return text === "PROTECTED" || text === "PUBLIC" ? text : "PRIVATE";
}

/** One attempt; answers whether it wrote. Every write is guarded by the row's `local_update_time` as read. */
async function attempt(row: MemoRow, memo: Memo, user: string, deviceId: string): Promise<boolean> {
  const serviceContent = memo.content ?? "";
  const serviceSecs = timestampToSecs(memo.updateTime);
  if (row.base_content.trim() !== "" || row.base_update_time > 0) {
    const merged = mergeMemoContent(row.base_content, removeOldConflicts(row.content), serviceContent);
    return writeMergedMemo(row, {
      content: merged,
      tags: mergedTextTags(merged),
      snippet: deviceSnippet(merged),
      now: nowSecs(),
      baseUpdateTime: serviceSecs,
      baseContent: serviceContent,
    });
  }
  const copy = await createMemoLocally({
    content: conflictCopyContent(row.content, memo.name ?? "", deviceId),
    visibility: copyVisibility(row.visibility),
    creator: user,
  });
  if (await applyServerMemo(memo, row.local_update_time)) return true;
  // The row changed meanwhile: this copy holds an older text than the row now has.
  await hardDeleteMemo(copy.name ?? "");
  return false;
}

/**
 * Resolves the conflict of a row and the service's memo. When the user edits the row meanwhile, it
 * is tried once more with the fresh row, still guarded; if that loses too, the row waits for the
 * next cycle. Answers whether the row was resolved.
 */
export async function resolveConflict(row: MemoRow, memo: Memo, user: string, deviceId: string): Promise<boolean> {
  if (await attempt(row, memo, user, deviceId)) return true;
  const fresh = await memoRowByName(row.name);
  if (!fresh) return false;
  console.warn("[sync] 冲突写回撞上本地新改动，用最新内容重合并一次", row.name);
  return attempt(fresh, memo, user, deviceId);
}
