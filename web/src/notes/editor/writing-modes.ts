// Focus mode (the lines away from the caret's paragraph fade) and typewriter mode (the caret's line stays in the
// middle of the view as one writes). Each editor holds each mode in a compartment, off until toggled.
import { Compartment, type Extension } from "@codemirror/state";
import { Decoration, EditorView, ViewPlugin, type Command, type DecorationSet, type ViewUpdate } from "@codemirror/view";

const focusSlot = new Compartment();
const typewriterSlot = new Compartment();

const CURRENT = Decoration.line({ class: "cm-focus-current" });

/** The lines of the caret's paragraph (the run of non-blank lines around it). */
function currentParagraph(view: EditorView): DecorationSet {
  const { doc } = view.state;
  const at = doc.lineAt(view.state.selection.main.head).number;
  if (doc.line(at).text.trim() === "") return Decoration.set([CURRENT.range(doc.line(at).from)]);
  let first = at;
  while (first > 1 && doc.line(first - 1).text.trim() !== "") first -= 1;
  let last = at;
  while (last < doc.lines && doc.line(last + 1).text.trim() !== "") last += 1;
  const marks = [];
  for (let n = first; n <= last; n += 1) marks.push(CURRENT.range(doc.line(n).from));
  return Decoration.set(marks);
}

const focusMode: Extension = [
  EditorView.editorAttributes.of({ "data-focus-mode": "" }),
  ViewPlugin.fromClass(
    class {
      decorations: DecorationSet;
      constructor(view: EditorView) {
        this.decorations = currentParagraph(view);
      }
      update(update: ViewUpdate) {
        if (update.docChanged || update.selectionSet) this.decorations = currentParagraph(update.view);
      }
    },
    { decorations: (plugin) => plugin.decorations },
  ),
];

const typewriterMode: Extension = [
  EditorView.editorAttributes.of({ "data-typewriter-mode": "" }),
  EditorView.updateListener.of((update) => {
    if (!update.docChanged && !update.selectionSet) return;
    const head = update.state.selection.main.head;
    // Scrolling is a view change of its own: ask for it after this update.
    queueMicrotask(() => {
      if (update.view.dom.isConnected) update.view.dispatch({ effects: EditorView.scrollIntoView(head, { y: "center" }) });
    });
  }),
];

/** Both modes, off. */
export const writingModes: Extension = [focusSlot.of([]), typewriterSlot.of([])];

const toggle =
  (slot: Compartment, mode: Extension): Command =>
  (view) => {
    view.dispatch({ effects: slot.reconfigure(slot.get(view.state) === mode ? [] : mode) });
    return true;
  };

export const toggleFocusMode: Command = toggle(focusSlot, focusMode);
export const toggleTypewriterMode: Command = toggle(typewriterSlot, typewriterMode);
