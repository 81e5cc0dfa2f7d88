// The memo content renderer and the media parts other screens reuse.
export { MemoContent, type MemoContentProps } from "./MemoContent";
export { registerTaskToggle, taskToggle, type TaskToggle } from "./task-toggle";
export { MemoInline } from "./MemoInline";
export { memoTree, renderedBody } from "./pipeline";
export { useLoadedSteps } from "./lazy-steps";
export { prepareMemoTrees } from "./prepare-trees";
export { AudioPlayer, attachmentSource, clockText, type AudioPlayerProps } from "./AudioPlayer";
export { seekAudio, onAudioTime } from "./player-registry";
export { PreviewImageDialog, type PreviewImageDialogProps, type PreviewImageItem } from "./PreviewImageDialog";
export { AIGeneratedNotice } from "./AIGeneratedNotice";
