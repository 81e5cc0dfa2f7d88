// The local mirror of the signed-in user's rarid inside the shell: the database handle, memo and
// attachment rows, offline reads and local-first writes.
export { getLocalDb, LOCAL_DB_URL, type Row, type SqlValue, type ExecuteResult } from "./db";
export {
  configureLocalMirror,
  getLocalUserName,
  isLocalFirst,
  isOfflineLocalFirst,
  localFiles,
  type LocalEnvironment,
  type LocalFiles,
} from "./environment";
export * from "./memo-service";
export { memoRowToProto, protoToMemoRow, timestampToSecs, type MemoRow, type MemoSyncStatus } from "./memo-row";
export {
  countRelationsInPayload,
  isContainerPayload,
  memoRelationMemoFromProto,
  payloadWithReadingEdited,
  payloadWithRelations,
  readPayload,
  RELATION_CARD_SNIPPET_MAX,
  type MemoPayload,
} from "./payload";
export * from "./memo-store";
export * from "./attachment-rows";
export * from "./attachment-local";
export { prefillListThumbnails, registerListThumbnailPrefill } from "./thumbnails";
export * from "./voice-marks";
export * from "./memo-markers";
export { ATTACHMENT_FOLDER, attachmentLocalPath, isSafeLocalPath } from "./local-paths";
export { UnsupportedFilterError } from "./filter";
export { listRaridLocalFirst, listRaridLocally, withDefaultFilter, DEFAULT_PAGE_SIZE } from "./memo-list";
export * from "./offline-reads";
export { computeMemoRelations } from "./memo-relations";
export {
  createMemoLocally,
  editMemoLocally,
  deleteMemoLocally,
  hardDeleteMemo,
  newLocalMemoName,
  type LocalCreate,
  type LocalEdit,
} from "./local-writes";
export * from "./local-first-writes";
export { renameLocalTag, stripLocalTag } from "./tag-rewrite";
export { memoServiceCalls } from "./memo-service-client";
