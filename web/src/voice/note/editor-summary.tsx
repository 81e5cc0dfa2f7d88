// The summary block at the top of a memo in the live-preview editor: shown as one uneditable block
// holding its summary card, or hidden together with the blank lines after it. Either way the caret
// steps over it and what the user types, deletes or drops leaves it as it is; replacing the whole
// text from code does not.
import { EditorState, StateField, Transaction, type Extension, type Text } from "@codemirror/state";
import { Decoration, EditorView, WidgetType, type DecorationSet } from "@codemirror/view";
import { createRoot, type Root } from "react-dom/client";
import { SummaryCard } from "../ai/SummaryView";
import { parseSummaryBlock, type SummaryBlock } from "../ai/summary-block";
import type { VoiceSummary } from "../ai/summary";
import "./voice-card.css";

/** The card's React root by its element: a widget equal to the last one keeps the element it drew. */
const roots = new WeakMap<HTMLElement, Root>();

class SummaryWidget extends WidgetType {
  constructor(readonly summary: VoiceSummary) {
    super();
  }
  eq(other: SummaryWidget) {
    return JSON.stringify(other.summary) === JSON.stringify(this.summary);
  }
  toDOM() {
    const host = document.createElement("div");
    host.className = "cm-voice-summary";
    const root = createRoot(host);
    roots.set(host, root);
    root.render(<SummaryCard summary={this.summary} />);
    return host;
  }
  destroy(dom: HTMLElement) {
    const root = roots.get(dom);
    roots.delete(dom);
    // Unmounting inside the editor's own update would re-enter React's render.
    if (root) queueMicrotask(() => root.unmount());
  }
  ignoreEvent() {
    return true;
  }
}

interface Covered {
  /** The block's quote lines. */
  text: string;
  decorations: DecorationSet;
}

const quoteLines = (doc: Text, block: SummaryBlock) => doc.sliceString(block.from, doc.line(block.lastLine).to);

/** The lines the block covers: its quote lines when shown, with the blank lines after it when hidden. */
function cover(state: EditorState, visible: boolean): Covered | null {
  const text = state.doc.toString();
  const block = parseSummaryBlock(text);
  if (!block) return null;
  const from = block.from;
  const to = visible ? state.doc.line(block.lastLine).to : block.to > from && text[block.to - 1] === "\n" ? block.to - 1 : block.to;
  const deco = visible
    ? Decoration.replace({ widget: new SummaryWidget(block.summary), block: true })
    : Decoration.replace({ block: true });
  return { text: quoteLines(state.doc, block), decorations: Decoration.set([deco.range(from, to)]) };
}

export function voiceSummaryExtension(visible: boolean): Extension {
  const field = StateField.define<Covered | null>({
    create: (state) => cover(state, visible),
    update: (value, tr) => (tr.docChanged ? cover(tr.state, visible) : value),
    provide: (f) => [
      EditorView.decorations.from(f, (value) => value?.decorations ?? Decoration.none),
      EditorView.atomicRanges.of((view) => view.state.field(f)?.decorations ?? Decoration.none),
    ],
  });
  // A change of the user's (typing, deleting, dropping) that would alter the block is dropped whole.
  const guard = EditorState.changeFilter.of((tr) => {
    const before = tr.startState.field(field);
    if (!before || tr.annotation(Transaction.userEvent) === undefined) return true;
    const after = parseSummaryBlock(tr.newDoc.toString());
    return after !== null && quoteLines(tr.newDoc, after) === before.text;
  });
  return [field, guard];
}
