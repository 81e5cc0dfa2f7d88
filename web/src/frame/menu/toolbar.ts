// Whether the editor's style bar is hidden.
import { readStored, writeStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";

export const isEditorToolbarHidden = () => readStored(STORAGE_KEYS.editorToolbarHidden) === "1";

export function toggleEditorToolbar(): void {
  writeStored(STORAGE_KEYS.editorToolbarHidden, isEditorToolbarHidden() ? "0" : "1");
  window.dispatchEvent(new CustomEvent("desktop-toolbar-visibility-changed"));
}
