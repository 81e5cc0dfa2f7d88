// The synchronisation of this page: one engine, one set of triggers, one template queue and one
// first download, on the session's clients and the local mirror.
import { queryClient } from "../../frame/state";
import { configureLocalMirror, isLocalFirst } from "../local";
import { localEnv } from "../local/environment";
import { API_BASE_URL, apiFetch, authHeaders, forceRefreshAccessToken, getAccessToken } from "../../frame/service/session";
import { memoServiceClient, templateServiceClient } from "../../frame/service/session/clients";
import { attachmentSync } from "./attachment-slot";
import { syncCaches } from "./caches";
import { getDeviceId } from "./device-id";
import { createSyncEngine } from "./engine";
import { createFirstDownload } from "./first-download";
import { backfillReadingRelations as backfill } from "./reading-relations";
import { createReconciler } from "./reconcile";
import { resolveConflict } from "./resolve-conflict";
import { createSyncService } from "./sync-service";
import { showTemplateConflictNotice } from "./template-conflict-notice";
import { createTemplateQueue, newOperationId } from "./template-queue";
import { getSyncState, setSyncState } from "../local/memo-store";
import { createSyncTriggers } from "./triggers";
import { openWriteChannel, type WriteChannel } from "./write-channel";

const caches = syncCaches(queryClient);
const service = createSyncService(memoServiceClient);
const isOnline = () => localEnv().isOnline();
const signedInUser = () => localEnv().currentUser();

export const backfillReadingRelations = (user: string) =>
  backfill(user, { baseUrl: API_BASE_URL, fetch: apiFetch, headers: authHeaders, isLocalFirst, isOnline });

export const triggers = createSyncTriggers({
  isLocalFirst,
  isOnline,
  isVisible: () => typeof document === "undefined" || document.visibilityState !== "hidden",
  runCycle: (user) => engine.runSyncCycle(user),
  doorbell: { baseUrl: API_BASE_URL, fetch: apiFetch, accessToken: getAccessToken, refreshAccessToken: forceRefreshAccessToken },
  invalidateLists: caches.everyMemoQuery,
  now: () => Date.now(),
  window: globalThis,
  document: typeof document === "undefined" ? new EventTarget() : document,
});

export const templates = createTemplateQueue({
  getSyncState,
  setSyncState,
  client: templateServiceClient,
  isLocalFirst,
  isOnline,
  scheduleSync: (delay) => triggers.scheduleSync(delay),
  newId: newOperationId,
});

const reconciler = createReconciler({ service, isOnline, now: () => Date.now() });

export const engine = createSyncEngine({
  service,
  isLocalFirst,
  isOnline,
  signedInUser,
  deviceId: getDeviceId,
  pushTemplateQueue: templates.pushTemplateQueue,
  onTemplateConflict: (user) =>
    showTemplateConflictNotice({ refreshTemplateLists: caches.templateLists, rebase: () => templates.rebaseTemplateQueue(user) }),
  attachments: attachmentSync,
  reconcileDeletedRarid: reconciler.reconcileDeletedRarid,
  backfillReadingRelations,
  caches,
  now: () => Date.now(),
  retry: { timers: globalThis, run: () => triggers.scheduleSync(0) },
});

export const firstDownload = createFirstDownload({
  service,
  isOnline,
  memoLists: caches.memoLists,
  backfillReadingRelations,
  recordLastSyncAt: engine.recordLastSyncAt,
});

let writes: WriteChannel | undefined;

/**
 * Lets the mirror's writes ask for cycles, count as this page's own, and merge conflicts through this
 * engine; each write (which asks for a cycle) tells the other windows, whose memo queries go stale.
 */
export function connectLocalMirror(): void {
  writes ??= openWriteChannel(() => {
    caches.memoLists();
    caches.afterChanges();
  });
  configureLocalMirror({
    scheduleSync: () => {
      writes?.announce();
      triggers.scheduleSync();
    },
    selfWrite: async (call) => {
      const end = triggers.beginSelfWrite();
      try {
        return await call();
      } finally {
        end();
      }
    },
    resolveConflict: async (row, memo) => {
      const user = signedInUser() ?? row.creator;
      await resolveConflict(row, memo, user, await getDeviceId(user));
    },
  });
}
