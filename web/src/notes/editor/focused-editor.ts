// The desktop menu reaches the editor that has the keyboard focus through the frame's
// focused-editor slot. This editor has no source, focus or typewriter modes and no AI actions,
// so those menu entries do nothing here.
import type { EditorView } from "@codemirror/view";
import { getFocusedEditor, setFocusedEditor, type FocusedEditor } from "../../frame/menu";
import { applyMenuFormatting } from "./formatting";

const nothing = () => {};

export function menuEditorOf(view: EditorView): FocusedEditor {
  return {
    applyFormatting: (command) => applyMenuFormatting(view, command),
    toggleSource: nothing,
    toggleFocusMode: nothing,
    toggleTypewriterMode: nothing,
    polish: nothing,
    recommendTags: nothing,
  };
}

/** Puts `editor` in the slot when focused; takes it out on blur if it is still there. */
export function followFocus(editor: FocusedEditor, focused: boolean): void {
  if (focused) setFocusedEditor(editor);
  else if (getFocusedEditor() === editor) setFocusedEditor(undefined);
}
