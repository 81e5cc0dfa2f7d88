// The desktop menu reaches the editor that has the keyboard focus through the frame's
// focused-editor slot, and prints its note through the active-editor slot while it has the focus.
// Find opens the focused editor's search panel and the menu's source, focus and typewriter modes
// switch it; it has no AI actions, so those menu entries do nothing here; of the exports it offers
// the PDF, which the print preview saves.
import { openSearchPanel } from "@codemirror/search";
import type { EditorView } from "@codemirror/view";
import {
  getActiveEditor,
  getFocusedEditor,
  printMemoContent,
  setActiveEditor,
  setFocusedEditor,
  type ActiveEditor,
  type FocusedEditor,
} from "../../frame/menu";
import { applyMenuFormatting } from "./formatting";
import { toggleSourceMode } from "./live-preview";
import { toggleFocusMode, toggleTypewriterMode } from "./writing-modes";

const nothing = () => {};

export function menuEditorOf(view: EditorView): FocusedEditor {
  return {
    applyFormatting: (command) => applyMenuFormatting(view, command),
    find: () => void openSearchPanel(view),
    toggleSource: () => void toggleSourceMode(view),
    toggleFocusMode: () => void toggleFocusMode(view),
    toggleTypewriterMode: () => void toggleTypewriterMode(view),
    polish: nothing,
    recommendTags: nothing,
  };
}

export function activeEditorOf(view: EditorView): ActiveEditor {
  const print = () => printMemoContent(view.state.doc.toString());
  return { print, exportAs: (format) => format === "pdf" && print() };
}

/** Puts the editor in both slots when focused; takes it out on blur where it is still there. */
export function followFocus(editor: { focused: FocusedEditor; active: ActiveEditor }, focused: boolean): void {
  if (focused) {
    setFocusedEditor(editor.focused);
    setActiveEditor(editor.active);
    return;
  }
  if (getFocusedEditor() === editor.focused) setFocusedEditor(undefined);
  if (getActiveEditor() === editor.active) setActiveEditor(undefined);
}
