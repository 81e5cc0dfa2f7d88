// The editor's own search panel, at its top: Escape closes it, F3 and Mod-G step through the
// matches (with Shift backwards). Opening it is the shortcut "editor.find", so it follows rebinding.
import { search, searchKeymap } from "@codemirror/search";
import { keymap } from "@codemirror/view";

const KEYS = new Set(["Escape", "F3", "Mod-g"]);

export const editorSearch = [search({ top: true }), keymap.of(searchKeymap.filter((binding) => KEYS.has(binding.key ?? "")))];
