// Rarid: what other areas take from the memo screens, the local mirror, its queries and its sync,
// the content format's helpers and the composer's slot for suggestion popups.
export { MemoContent, MemoInline } from "./render";
export {
  configureLocalMirror,
  isLocalFirst,
  isOfflineLocalFirst,
  renameLocalTag,
  stripLocalTag,
  storeMemoLocally,
  timestampToSecs,
  memoServiceCalls,
  type MemoRow,
} from "./local";
export { memoKeys, useInfiniteRarid, useUpdateMemo, useCreateMemo, useCreateMemoOnServer, useDeleteMemo } from "./queries";
export { getMemoLocalFirst, createMemoLocalFirst } from "./local";
// What the attachment pipeline keeps in the mirror: rows, their files, marks and stale markers.
export {
  addLocalAttachments,
  assignAttachmentsToMemo,
  ATTACHMENT_FOLDER,
  attachmentLocalPath,
  findAttachment,
  getLocalUserName,
  hardDeleteMemo as purgeMemoLocally,
  isSafeLocalPath,
  keepOnlyAttachments,
  localFiles,
  markAttachmentUploaded,
  markVoiceMarksSent,
  pendingAttachmentDeletions,
  pendingAttachmentUploads,
  raridWithStaleMarkers,
  readVoiceMarks,
  registerListThumbnailPrefill,
  removeAttachment,
  rewriteMemoMarkers,
  serverNamesForLocalNames,
  setAttachmentCachedPath,
  stageVoiceMarks,
  stageVoiceTimeline,
  syncedUploadedRowsOfMemo,
  thumbnailRows,
  uniqueBatchFilenames,
  voiceMarksToSend,
  type AttachmentRow,
  type CachedPathColumn,
} from "./local";
export {
  attachmentNamePrefix,
  collectMarkerNames,
  hasAttachmentMarkers,
  MARKER_OPENINGS,
  newDeviceId,
  relinkAttachmentMarkers,
  type Attachment,
  type Memo,
} from "./content";
export {
  scheduleSync,
  TEMPLATE_QUERY_PREFIX,
  upsertTemplateLocal,
  deleteTemplateLocal,
  updateTemplateSettingsLocal,
  readTemplatesSnapshot,
  registerAttachmentSync,
  type AttachmentCounts,
  type AttachmentSync,
} from "./sync";
export {
  DESKTOP_NEW_MEMO,
  registerQuickCreate,
  registerMemoHeader,
  registerVoiceCapture,
  OPEN_VOICE_CAPTURE,
  openVoiceCapture,
  paneController,
  registerPane,
  requestScrollToMemo,
  useOpenMemo,
  type PaneController,
  PANE_HOST_ATTRIBUTE,
  type VoiceCaptureSlot,
  registerMemoDetailBody,
  registerPaneExtension,
  registerCardHeaderAction,
  registerCardRow,
  registerCardBody,
  CardFold,
  type CardBodyProps,
  type MemoDetailBody,
  type PaneExtension,
  type PaneEditing,
  type QuickCreateItem,
  type QuickCreateDialogProps,
  type MemoHeader,
} from "./screens";
export { memoNamePrefix } from "./content/ids";
export type { LinkCard, ClipMedia } from "./content/memo-record";
export { withFilters, type MemoFilter } from "./screens/memo-filter";
export { TAG_FACTOR, readFilters, useActiveTag, useTagSelect } from "./screens/tag-filter";
export { stripWikiLinks } from "./content/memo-links";
export { imageMarker, imageMarkerLineName } from "./content/media-markers";
export { collectContentTags, memoInlineTags } from "./content/tags";
export { attachmentPreviewUrl } from "./content/media-urls";
// What the voice notes read and write of a memo's text and play of its recordings.
export {
  parseFrontMatter,
  markAiGenerated,
  addInlineTags,
  audioMarkerLine,
  audioMarker,
  findAudioMarkers,
  removeAudioMarkerLines,
  markerForFile,
} from "./content";
export { AudioPlayer, AIGeneratedNotice, seekAudio, onAudioTime, clockText } from "./render";
export { useMemo as useMemoDetail, memoDetailQueryOptions } from "./queries";
export { saveVoiceMarks } from "./local";
export { registerComposerPopup, type ComposerPopup, type ComposerPopupProps } from "./editor/composer-popups";
export { registerTaskToggle, taskToggle, type TaskToggle } from "./render/task-toggle";
export { registerComposerTool, type ComposerTool, type ComposerToolProps } from "./editor/composer-tools";
export { registerVoiceEditor, type VoiceAnchors, type VoiceEditorSlot } from "./editor/voice-editor-slot";
export { registerComposerFileKeeper, type ComposerFileKeeper, type KeptFile } from "./editor/composer-file-keeper";
export { editorLocateTarget } from "./editor/locate-target";
export { registerTaskLineToggle, type TaskLineToggle } from "./editor/task-boxes";
export { registerAttachmentRoad, type AttachmentRoad, type MarkerRename } from "./editor/attachment-road";
export type { PendingAttachment } from "./editor/pending-attachments";
export {
  attachmentTierUrl,
  registerAttachmentImageSource,
  registerViewerImageSource,
  type AttachmentImageSource,
  type ViewerImage,
} from "./render/media-source";
export { useSuggestions, type Suggestions } from "./editor/use-suggestions";
export { MemoComposer, type ComposerHandle, type MemoComposerProps } from "./editor/MemoComposer";
export { LivePreviewEditor, type LivePreviewEditorProps } from "./editor/LivePreviewEditor";
export type { EditorHandle } from "./editor/handle";
export * from "./templates";
