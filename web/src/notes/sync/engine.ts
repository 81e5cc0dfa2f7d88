// One sync cycle: attachments, the push, the templates, the pull, the reconciliation and the reading
// relations, then the page's caches. One cycle at a time per page; requests during a cycle lead to
// exactly one more, for the user of the latest request. A cycle the service failed arms a retry.
import { Code, ConnectError } from "../../frame/service/api";
import type { Memo } from "../content";
import { readPayload } from "../local/payload";
import { hasUnsentEdits } from "../local/memo-sync-rows";
import { applyServerMemo, setSyncState, syncStateKey } from "../local/memo-store";
import type { MemoRow } from "../local/memo-row";
import { createPusher, pushedFields, uidOf, updateSecsOf, type PushAdapter } from "./push";
import { pullRarid } from "./pull";
import { resolveConflict } from "./resolve-conflict";
import type { SyncService } from "./sync-service";
import type { TemplatePushResult } from "./template-queue";
import { NO_ATTACHMENT_WORK, type AttachmentSync } from "./attachment-slot";
import { createCycleRetry, type CycleOutcome, type RetryTimers } from "./retry";

export const LIST_REFRESH_GAP_MS = 60_000;

export interface CycleResult {
  pushed: number;
  failed: number;
  applied: number;
  conflicts: number;
  attachmentsUploaded: number;
  attachmentsUploadFailed: number;
  attachmentsDeleted: number;
  attachmentsDeleteFailed: number;
  attachmentsMarkersRewrote: number;
  attachmentsRelinked: number;
  templatesChanged: boolean;
}

export const EMPTY_CYCLE: CycleResult = {
  pushed: 0,
  failed: 0,
  applied: 0,
  conflicts: 0,
  attachmentsUploaded: 0,
  attachmentsUploadFailed: 0,
  attachmentsDeleted: 0,
  attachmentsDeleteFailed: 0,
  attachmentsMarkersRewrote: 0,
  attachmentsRelinked: 0,
  templatesChanged: false,
};

export interface SyncEngineDeps {
  service: SyncService;
  isLocalFirst(): boolean;
  isOnline(): boolean;
  signedInUser(): string | undefined;
  deviceId(user: string): Promise<string>;
  pushTemplateQueue(user: string): Promise<TemplatePushResult>;
  /** Shows the notice of a new template revision conflict. */
  onTemplateConflict(user: string): void;
  /** Uploads, deletions and relinking of attachments; the contents and attachment lists the service is sent. */
  attachments: AttachmentSync;
  reconcileDeletedRarid(syncUser: string, signedIn: string): Promise<unknown>;
  backfillReadingRelations(user: string): Promise<unknown>;
  caches: {
    templateLists(): void;
    memoLists(): void;
    /** Memo details, comment lists, user statistics, weekly-insight figures and book cards. */
    afterChanges(): void;
  };
  now(): number;
  /** The cycle after one the service failed: its timers, and what asks for it (a cycle for the sync user). */
  retry: { timers: RetryTimers; run(): void };
}

export function createSyncEngine(deps: SyncEngineDeps) {
  const pusher = createPusher(deps.signedInUser);
  const retry = createCycleRetry(deps.retry.timers, deps.retry.run);
  let running: Promise<CycleResult> | undefined;
  let catchUpUser: string | undefined;
  let lastListRefresh = 0;
  /** Rows resolved by a merge in the running cycle: their merged text is still to be sent. */
  let merges = 0;

  const resolve = async (row: MemoRow, memo: Memo, user: string) => resolveConflict(row, memo, user, await deps.deviceId(user));

  const forService = async (row: MemoRow): Promise<Memo> => ({
    ...pushedFields(row),
    content: await deps.attachments.relinkContentForServer(row.content),
  });

  const adapter: PushAdapter = {
    async createMemo(row) {
      const fields = await forService(row);
      const memo = { content: fields.content, visibility: fields.visibility, template: readPayload(row.payload).template };
      const created = await deps.service.createMemo(memo, uidOf(row.name));
      return { name: created.name ?? row.name, updateSecs: updateSecsOf(created) };
    },
    async linkAttachments(name, options) {
      try {
        await deps.attachments.linkMemoAttachments(name, options);
      } catch (error) {
        if (!deps.attachments.isNotFoundError(error)) throw error;
      }
    },
    async updateMemo(row) {
      try {
        const answer = await deps.service.updateMemo(
          await forService(row),
          ["content", "visibility", "pinned", "state"],
          row.base_update_time,
        );
        await applyServerMemo(answer, row.local_update_time);
        return { updateSecs: updateSecsOf(answer), merged: false };
      } catch (error) {
        if (ConnectError.from(error).code !== Code.FailedPrecondition) throw error;
        const memo = await deps.service.getMemo(row.name);
        await resolve(row, memo, deps.signedInUser() ?? row.creator);
        merges += 1;
        return { updateSecs: updateSecsOf(memo), merged: true };
      }
    },
    deleteMemo: (name) => deps.service.deleteMemo(name),
  };

  function refreshCaches(result: CycleResult): void {
    const changes =
      result.pushed +
        result.applied +
        result.conflicts +
        result.attachmentsUploaded +
        result.attachmentsDeleted +
        result.attachmentsMarkersRewrote >
      0;
    if (result.templatesChanged) deps.caches.templateLists();
    const now = deps.now();
    if (!changes && now - lastListRefresh < LIST_REFRESH_GAP_MS) return;
    lastListRefresh = now;
    deps.caches.memoLists();
    if (changes) deps.caches.afterChanges();
  }

  /** True when the signed-in user has rows that wait for the push. */
  async function rowsToPush(): Promise<boolean> {
    const user = deps.signedInUser();
    if (!user) return false;
    return hasUnsentEdits(user);
  }

  /** One cycle; a failed pull rejects it. */
  async function cycle(user: string): Promise<{ result: CycleResult; outcome: CycleOutcome }> {
    merges = 0;
    const online = deps.isOnline();
    let attachments = NO_ATTACHMENT_WORK;
    if (online) {
      attachments = await deps.attachments.runAttachmentPhase().catch((error) => {
        console.warn("[sync] 附件阶段失败，本轮跳过附件但继续 push/pull", error);
        return NO_ATTACHMENT_WORK;
      });
    }
    const push = await pusher.pushPendingRarid(adapter);
    // Rows the service refused wait for an edit; the others for the next cycle.
    const outcome: CycleOutcome = !online ? "offline" : push.failed > push.refused ? "failed" : "clean";
    const result: CycleResult = {
      ...EMPTY_CYCLE,
      pushed: push.pushed,
      failed: push.failed,
      attachmentsUploaded: attachments.uploaded,
      attachmentsUploadFailed: attachments.uploadFailed,
      attachmentsDeleted: attachments.deleted,
      attachmentsDeleteFailed: attachments.deleteFailed,
      attachmentsMarkersRewrote: attachments.markersRewrote,
      attachmentsRelinked: attachments.relinked,
    };
    if (online && user) {
      try {
        const templates = await deps.pushTemplateQueue(user);
        result.templatesChanged = templates.changed;
        if (templates.newlyConflicted) deps.onTemplateConflict(user);
      } catch (error) {
        console.warn("[sync] 模板同步失败，下轮重试", error);
      }
      const signedIn = deps.signedInUser() ?? "";
      const pulled = await pullRarid(user, signedIn, { service: deps.service, isOnline: deps.isOnline, resolveConflict: resolve });
      result.applied = pulled.applied;
      result.conflicts = pulled.conflicts;
      await recordLastSyncAt(user);
      await deps.reconcileDeletedRarid(user, signedIn).catch((error) => console.warn("[sync] 全量对账失败，下次冷启动再试", error));
      await deps.backfillReadingRelations(user).catch((error) => console.warn("[sync] reading_relation 回灌失败，下轮重试", error));
    }
    if (online) refreshCaches(result);
    // A merge leaves its result to be sent: one more cycle right after this one sends it.
    if ((merges > 0 || result.conflicts > 0) && (await rowsToPush())) catchUpUser ??= user;
    return { result, outcome };
  }

  async function recordLastSyncAt(user: string): Promise<void> {
    await setSyncState(syncStateKey("last_sync_at", user), String(Math.floor(deps.now() / 1000)));
  }

  function runSyncCycle(user: string): Promise<CycleResult> {
    if (!deps.isLocalFirst()) return Promise.resolve({ ...EMPTY_CYCLE });
    if (running) {
      catchUpUser = user;
      return running;
    }
    retry.started();
    const current = cycle(user)
      .then(
        ({ result, outcome }) => (retry.ended(outcome), result),
        (error: unknown) => {
          retry.ended("failed");
          throw error;
        },
      )
      .finally(() => {
        running = undefined;
        const next = catchUpUser;
        catchUpUser = undefined;
        if (next !== undefined) runSyncCycle(next).catch((error) => console.error("[sync] 补跑同步循环失败", error));
      });
    running = current;
    return current;
  }

  return {
    runSyncCycle,
    pushPendingRarid: pusher.pushPendingRarid,
    pullRarid: (syncUser: string, signedIn: string) =>
      pullRarid(syncUser, signedIn, { service: deps.service, isOnline: deps.isOnline, resolveConflict: resolve }),
    recordLastSyncAt,
  };
}

export type SyncEngine = ReturnType<typeof createSyncEngine>;
