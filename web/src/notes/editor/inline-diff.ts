// Shows applied changes inside the editor: the new text marked, the removed text struck through
// just before it. The display follows later edits and is dropped by `null`.
import { StateEffect, StateField, type Extension, type Range } from "@codemirror/state";
import { Decoration, EditorView, WidgetType, type DecorationSet } from "@codemirror/view";

export interface InlineDiff {
  from: number;
  to: number;
  removed: string;
}

class RemovedText extends WidgetType {
  constructor(readonly text: string) {
    super();
  }
  eq(other: RemovedText): boolean {
    return other.text === this.text;
  }
  toDOM(): HTMLElement {
    const span = document.createElement("del");
    span.className = "cm-diff-removed";
    span.textContent = this.text;
    return span;
  }
}

export const setInlineDiff = StateEffect.define<InlineDiff[] | null>();

function decorations(diffs: readonly InlineDiff[], length: number): DecorationSet {
  const ranges: Range<Decoration>[] = [];
  for (const diff of diffs) {
    const from = Math.max(0, Math.min(diff.from, length));
    const to = Math.max(from, Math.min(diff.to, length));
    if (diff.removed) ranges.push(Decoration.widget({ widget: new RemovedText(diff.removed), side: -1 }).range(from));
    if (to > from) ranges.push(Decoration.mark({ class: "cm-diff-inserted" }).range(from, to));
  }
  return Decoration.set(ranges, true);
}

const diffField = StateField.define<DecorationSet>({
  create: () => Decoration.none,
  update(value, tr) {
    let next = value.map(tr.changes);
    for (const effect of tr.effects) {
      if (effect.is(setInlineDiff)) next = effect.value ? decorations(effect.value, tr.newDoc.length) : Decoration.none;
    }
    return next;
  },
  provide: (field) => EditorView.decorations.from(field),
});

export const inlineDiff: Extension = diffField;
