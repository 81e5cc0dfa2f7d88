// A view plugin that draws `build`'s decorations and draws them again whenever the text, the visible
// part, the selection or the parse moves on: what the live preview's decorations all hang on.
import { syntaxTree } from "@codemirror/language";
import { ViewPlugin, type DecorationSet, type EditorView, type ViewUpdate } from "@codemirror/view";

export function previewDecorations(build: (view: EditorView) => DecorationSet) {
  return ViewPlugin.fromClass(
    class {
      decorations: DecorationSet;
      constructor(view: EditorView) {
        this.decorations = build(view);
      }
      update(update: ViewUpdate) {
        const parsed = syntaxTree(update.startState) !== syntaxTree(update.state);
        if (update.docChanged || update.viewportChanged || update.selectionSet || parsed) this.decorations = build(update.view);
      }
    },
    { decorations: (value) => value.decorations },
  );
}
