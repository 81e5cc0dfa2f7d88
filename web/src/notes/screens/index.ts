// The memo screens: the card, the lists (home and archive), the memo page, the workspace with its side
// pane, and how a memo is opened.
import "./screens.css";

export { MemoView, type MemoViewProps } from "./MemoView";
export { PagedMemoList, type PagedMemoListProps } from "./PagedMemoList";
export { VirtualMemoList, type VirtualMemoListProps } from "./VirtualMemoList";
export { Home } from "./Home";
export { Archived } from "./Archived";
export { MemoDetail } from "./MemoDetail";
export { MemoWorkspace, PANE_HOST_ATTRIBUTE, DESKTOP_NEW_MEMO } from "./MemoWorkspace";
export { ObjectPane, type ObjectPaneProps } from "./ObjectPane";
export { MemoPrintHost } from "./MemoPrintHost";
export type { RailTab } from "./PaneRail";
export { registerCardMenuEntry, type CardMenuEntry } from "./card-menu";
export { registerPane, paneController, type PaneController, type OpenInPaneOptions } from "./pane-registry";
export { useOpenMemo, OpenMemoProvider, memoPagePath, type OpenMemo } from "./open-memo";
export { MemoSelectionProvider } from "./memo-selection";
export { SCROLL_TO_MEMO, requestScrollToMemo, listenScrollToMemo } from "./scroll-to-memo";
export { MemoFilterProvider, useMemoFilter, type MemoFilterValue } from "./MemoFilterProvider";
export { parseMemoFilters, formatMemoFilters, type MemoFilter } from "./memo-filter";
export { TAG_FACTOR, useActiveTag, useTagSelect } from "./tag-filter";
export { registerQuickCreate, QuickCreateMenu, type QuickCreateItem, type QuickCreateDialogProps } from "./quick-create";
export { registerMemoHeader, type MemoHeader } from "./memo-header-slot";
export { OPEN_VOICE_CAPTURE, openVoiceCapture, registerVoiceCapture, voiceCaptureSlot, type VoiceCaptureSlot } from "./voice-capture-slot";
export { registerMemoDetailBody, type MemoDetailBody } from "./memo-detail-slot";
export { registerCardHeaderAction, registerCardRow, type CardPiece } from "./card-slots";
export { registerPaneExtension, type PaneExtension, type PaneEditing } from "./pane-extension-slot";
export { registerCardBody, type CardBody, type CardBodyProps } from "./card-body-slot";
export { CardFold, type CardFoldProps } from "./card-fold";
