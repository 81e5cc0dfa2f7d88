// The pages of the quick-memo window and the note windows, and the opening of a memo in a window.
export { QuickMemo } from "./QuickMemo";
export { NoteWindow } from "./NoteWindow";
export { NoteWindowControls } from "./NoteWindowControls";
export { openMemoWindow } from "./open-memo-window";
export { memoUidFromName, noteTitleFromContent } from "./memo-title";
