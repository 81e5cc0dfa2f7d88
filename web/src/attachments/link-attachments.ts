// A memo's attachment list on the service, set from the service's own list and the uploaded local rows;
// sent only when it differs from what this page sent last, unless forced.
import { create } from "@bufbuild/protobuf";
import { AttachmentSchema, Code, ConnectError } from "../frame/service/api";
import { pendingAttachmentDeletions, syncedUploadedRowsOfMemo } from "../notes";
import { pipeline } from "./pipeline-deps";

const sentKeys = new Map<string, string>();

/** Forgets what was sent (tests: as after a start of the page). */
export function clearLinkCache(): void {
  sentKeys.clear();
}

/** True for an error meaning that the thing asked for does not exist on the service. */
export function isNotFoundError(error: unknown): boolean {
  if (error instanceof ConnectError) return error.code === Code.NotFound || /not found/i.test(error.rawMessage);
  return error instanceof Error && /not found/i.test(error.message);
}

/**
 * Sets the memo's attachments on the service: its current ones first, then the uploaded local ones, none
 * that waits for deletion here. When the service's list cannot be read the memo is left alone this
 * time: a shorter list would unlink attachments added on other devices.
 */
export async function linkMemoAttachments(memoName: string, options: { force?: boolean } = {}): Promise<void> {
  const local = (await syncedUploadedRowsOfMemo(memoName)).map((r) => r.remote_name ?? r.name);
  const excluded = new Set(
    (await pendingAttachmentDeletions()).filter((r) => r.memo_name === memoName).map((r) => r.remote_name ?? r.name),
  );
  let current: string[];
  try {
    current = (await pipeline().memoService.listMemoAttachments({ name: memoName })).attachments.map((a) => a.name);
  } catch (error) {
    if (isNotFoundError(error)) throw error;
    console.warn("[sync] 读取服务端附件列表失败，本轮不重链", memoName, error);
    return;
  }
  const list = [...new Set([...current, ...local])].filter((name) => !excluded.has(name));
  const key = [...list].sort().join("|");
  if (!options.force && sentKeys.get(memoName) === key) return;
  await pipeline().memoService.setMemoAttachments({ name: memoName, attachments: list.map((name) => create(AttachmentSchema, { name })) });
  sentKeys.set(memoName, key);
}
