// The operations other screens call on an open editor.
import { EditorSelection, Transaction } from "@codemirror/state";
import { EditorView } from "@codemirror/view";
import { setInlineDiff, type InlineDiff } from "./inline-diff";
import { trailingMarkerEdit } from "./trailing-marker";

export interface EditorHandle {
  getContent(): string;
  /** Replaces the whole text (one undo step). */
  setContent(content: string): void;
  /** Marks applied changes; `null` removes the display. */
  showInlineDiff(diffs: InlineDiff[] | null): void;
  scrollToRange(from: number, to: number): void;
  isFocused(): boolean;
  getSelectionRange(): { start: number; end: number };
  /** Places the caret (clamped to the text) and scrolls it into view. */
  setCursorPosition(offset: number): void;
  /**
   * Writes `line` over the first line starting (after white space) with `prefix`, or appends it;
   * no undo step; nothing changes while the selection touches that line. Answers the text.
   */
  upsertTrailingMarker(prefix: string, line: string): string;
  /** Calls `listener` after every change of the text, the selection or the focus. */
  subscribe(listener: EditorListener): () => void;
  focus(): void;
  /** The caret's line up to the caret, and the caret's offset. */
  textBeforeCaret(): { text: string; caret: number };
  /** The caret's rectangle in the window, or none when it is not laid out. */
  caretRect(): { left: number; top: number; bottom: number } | null;
  /** Replaces a range and puts the caret after the new text. */
  replaceRange(from: number, to: number, text: string): void;
}

export type EditorListener = (change: { docChanged: boolean }) => void;

const clamp = (view: EditorView, offset: number) => Math.max(0, Math.min(Math.trunc(offset) || 0, view.state.doc.length));

export function createEditorHandle(view: EditorView, subscribe: EditorHandle["subscribe"]): EditorHandle {
  return {
    getContent: () => view.state.doc.toString(),
    setContent(content) {
      if (content === view.state.doc.toString()) return;
      const head = Math.min(view.state.selection.main.head, content.length);
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: content }, selection: { anchor: head } });
    },
    showInlineDiff(diffs) {
      view.dispatch({ effects: setInlineDiff.of(diffs && diffs.length > 0 ? diffs : null) });
    },
    scrollToRange(from, to) {
      const a = clamp(view, from);
      const b = clamp(view, to);
      view.dispatch({ effects: EditorView.scrollIntoView(EditorSelection.range(a, b), { y: "center" }) });
    },
    isFocused: () => view.hasFocus,
    getSelectionRange() {
      const { from, to } = view.state.selection.main;
      return { start: from, end: to };
    },
    setCursorPosition(offset) {
      const at = clamp(view, offset);
      view.dispatch({ selection: { anchor: at }, scrollIntoView: true });
    },
    upsertTrailingMarker(prefix, line) {
      const text = view.state.doc.toString();
      const touches = (from: number, to: number) => view.state.selection.ranges.some((range) => range.from <= to && range.to >= from);
      const edit = trailingMarkerEdit(text, prefix, line, touches);
      if (!edit) return text;
      view.dispatch({ changes: edit, annotations: Transaction.addToHistory.of(false) });
      return view.state.doc.toString();
    },
    subscribe,
    focus: () => view.focus(),
    textBeforeCaret() {
      const caret = view.state.selection.main.head;
      const line = view.state.doc.lineAt(caret);
      return { text: line.text.slice(0, caret - line.from), caret };
    },
    caretRect() {
      try {
        const rect = view.coordsAtPos(view.state.selection.main.head);
        return rect ? { left: rect.left, top: rect.top, bottom: rect.bottom } : null;
      } catch {
        return null;
      }
    },
    replaceRange(from, to, text) {
      const a = clamp(view, from);
      const b = Math.max(a, clamp(view, to));
      view.dispatch({ changes: { from: a, to: b, insert: text }, selection: { anchor: a + text.length }, userEvent: "input.complete" });
    },
  };
}
