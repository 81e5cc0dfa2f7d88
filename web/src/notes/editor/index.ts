// The memo editor: the composer, the live-preview editor and its handle, suggestion popups,
// drafts and the locate target of the next editor that opens.
export { MemoComposer, type MemoComposerProps, type ComposerHandle, type SaveHandler, type SaveResult } from "./MemoComposer";
export { LivePreviewEditor, type LivePreviewEditorProps } from "./LivePreviewEditor";
export type { EditorHandle, EditorListener } from "./handle";
export type { InlineDiff } from "./inline-diff";
export { useSuggestions, type SuggestionOptions, type Suggestions, type SuggestionPosition } from "./use-suggestions";
export { SuggestionPopup, type SuggestionPopupProps } from "./SuggestionPopup";
export { draftStore, DRAFT_SAVE_DELAY_MS, type Draft, type DraftSaveOptions } from "./draft-store";
export { editorLocateTarget } from "./locate-target";
export { registerTaskLineToggle, type TaskLineToggle } from "./task-boxes";
export type { PendingAttachment, LocalFileOptions } from "./pending-attachments";
export type { MemoLinkItem } from "./memo-suggestions";
export { registerVoiceEditor, voiceEditorSlot, type VoiceAnchors, type VoiceEditorSlot } from "./voice-editor-slot";
