// Synchronisation of the local mirror with the note service: the engine and its cycles, the
// doorbell and the triggers, the template queue, the first download and the three-way merge.
export { triggers, templates, engine, firstDownload, backfillReadingRelations, connectLocalMirror } from "./page";
export { connectPageMirror, startSignedInSync } from "./page-start";
export { SYNC_POLL_INTERVAL_MS, ONLINE_REFRESH_INTERVAL_MS, SERVER_CHANGE_PING_EVENT } from "./triggers";
export { DoorbellHttpError, openDoorbell } from "./doorbell";
export { mergeMemoContent } from "./merge";
export { getDeviceId } from "./device-id";
export { TEMPLATE_QUERY_PREFIX } from "./caches";
export type { CycleResult } from "./engine";
export { registerAttachmentSync, type AttachmentCounts, type AttachmentSync } from "./attachment-slot";
export type { TemplateRecord, TemplateFields, TemplatesSnapshot } from "./template-queue";
export type { TemplateSet } from "./template-set";
export type { InitialSyncListener } from "./first-download";

import { engine, firstDownload, templates, triggers } from "./page";

export const {
  setSyncUserName,
  scheduleSync,
  schedulePush,
  canManualSync,
  awaitSyncCycle,
  installSyncTriggers,
  stopSyncTriggers,
  notifyServerChange,
  beginSelfWrite,
  markSelfWrite,
  requestListRefresh,
  refreshListsNow,
} = triggers;
export const { runSyncCycle, pushPendingRarid, pullRarid, recordLastSyncAt } = engine;
export const { upsertTemplateLocal, deleteTemplateLocal, updateTemplateSettingsLocal, readTemplatesSnapshot } = templates;
export const { initialSync, subscribeInitialSync } = firstDownload;
