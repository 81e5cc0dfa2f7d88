// The editor's own clipboard commands: its Markdown out as text, and text in without its styling.
import type { EditorView } from "@codemirror/view";

/** The selected Markdown (each selection on its own line), or the whole memo when nothing is selected. */
function markdownOf(view: EditorView): string {
  const { state } = view;
  const ranges = state.selection.ranges.filter((r) => !r.empty);
  return ranges.length === 0 ? state.doc.toString() : ranges.map((r) => state.sliceDoc(r.from, r.to)).join("\n");
}

/** Puts the selection's Markdown, as written, on the clipboard. */
export function copyMarkdown(view: EditorView): boolean {
  if (!navigator.clipboard?.writeText) return false;
  void navigator.clipboard.writeText(markdownOf(view)).catch((e: unknown) => console.warn(`copy as markdown: ${String(e)}`));
  return true;
}

/** Puts the clipboard's plain text in place of the selection, as one edit. */
export function pastePlain(view: EditorView): boolean {
  if (!navigator.clipboard?.readText) return false;
  void navigator.clipboard
    .readText()
    .then((text) => {
      if (text) view.dispatch(view.state.replaceSelection(text), { userEvent: "input.paste", scrollIntoView: true });
    })
    .catch((e: unknown) => console.warn(`paste as plain text: ${String(e)}`));
  return true;
}
