// Task boxes in the live preview: the "[ ]" or "[x]" of a task list line is drawn as a check box while
// the selection does not touch it, and a click ticks or unticks the task in one undo step, the caret
// staying where it was. How a ticked line is written (its completion date, a repeating task's next
// occurrence) is the to-do text layer's business: it registers that line operation at start-up.
import { syntaxTree } from "@codemirror/language";
import { isolateHistory } from "@codemirror/commands";
import { RangeSetBuilder, type ChangeSpec, type EditorState, type Extension } from "@codemirror/state";
import { Decoration, EditorView, WidgetType, type DecorationSet } from "@codemirror/view";
import { previewDecorations } from "./preview-decorations";

/** The content with the task on 0-based line `lineNumber` ticked (`checked`) or unticked. */
export type TaskLineToggle = (content: string, lineNumber: number, checked: boolean, now: Date) => string;

let registered: TaskLineToggle | undefined;

/** Without a registered operation the boxes stay drawn as text. */
export function registerTaskLineToggle(toggle: TaskLineToggle | undefined): void {
  registered = toggle;
}

/** The one change that turns `before` into `after`, at `offset`: what lies between their common start and end. */
function narrowChange(before: string, after: string, offset: number): ChangeSpec[] {
  let start = 0;
  const shortest = Math.min(before.length, after.length);
  while (start < shortest && before[start] === after[start]) start++;
  let end = 0;
  while (end < shortest - start && before[before.length - 1 - end] === after[after.length - 1 - end]) end++;
  if (start === before.length && start === after.length) return [];
  return [{ from: offset + start, to: offset + before.length - end, insert: after.slice(start, after.length - end) }];
}

/**
 * The changes from the document to `content`, which differs from it on the task's line (split after
 * the box, so that the box and the markers written at the line's end are apart) and below it: text
 * the rewrite kept, and a caret in it, stay where they were.
 */
function taskChanges(state: EditorState, lineNumber: number, boxEnd: number, content: string): ChangeSpec[] {
  const line = state.doc.line(lineNumber + 1);
  const lineStart = content.split("\n", lineNumber).reduce((at, text) => at + text.length + 1, 0);
  const lineEnd = content.indexOf("\n", lineStart) < 0 ? content.length : content.indexOf("\n", lineStart);
  const split = lineStart + (boxEnd - line.from);
  return [
    ...narrowChange(state.sliceDoc(line.from, boxEnd), content.slice(lineStart, split), line.from),
    ...narrowChange(state.sliceDoc(boxEnd, line.to), content.slice(split, lineEnd), boxEnd),
    ...narrowChange(state.sliceDoc(line.to), content.slice(lineEnd), line.to),
  ];
}

/** Ticks or unticks the task whose box starts at `from`. */
function toggleBoxAt(view: EditorView, from: number): void {
  const toggle = registered;
  if (!toggle) return;
  const { state } = view;
  const checked = state.sliceDoc(from + 1, from + 2) === " ";
  const lineNumber = state.doc.lineAt(from).number - 1;
  const content = toggle(state.doc.toString(), lineNumber, checked, new Date());
  const changes = taskChanges(state, lineNumber, from + 3, content);
  if (changes.length === 0) return;
  view.dispatch({ changes, annotations: isolateHistory.of("full"), userEvent: "input.toggle-task" });
}

class TaskBox extends WidgetType {
  constructor(readonly checked: boolean) {
    super();
  }
  eq(other: TaskBox): boolean {
    return other.checked === this.checked;
  }
  toDOM(view: EditorView): HTMLElement {
    const box = document.createElement("input");
    box.type = "checkbox";
    box.className = "cm-lp-task-box";
    box.checked = this.checked;
    // The editor keeps its focus and selection; the box's own state follows the text, not the click.
    box.addEventListener("mousedown", (event) => event.preventDefault());
    box.addEventListener("click", (event) => {
      event.preventDefault();
      toggleBoxAt(view, view.posAtDOM(box));
    });
    return box;
  }
}

const BOXES = { open: Decoration.replace({ widget: new TaskBox(false) }), done: Decoration.replace({ widget: new TaskBox(true) }) };

const touched = (state: EditorState, from: number, to: number) => state.selection.ranges.some((r) => r.from <= to && r.to >= from);

function build(view: EditorView): DecorationSet {
  const builder = new RangeSetBuilder<Decoration>();
  if (!registered) return builder.finish();
  const { state } = view;
  let next = 0;
  for (const { from, to } of view.visibleRanges) {
    syntaxTree(state).iterate({
      from,
      to,
      enter(node) {
        if (node.name !== "TaskMarker" || node.from < next || touched(state, node.from, node.to)) return;
        next = node.to;
        builder.add(node.from, node.to, state.sliceDoc(node.from + 1, node.from + 2) === " " ? BOXES.open : BOXES.done);
      },
    });
  }
  return builder.finish();
}

const boxes = previewDecorations(build);

const theme = EditorView.baseTheme({
  ".cm-lp-task-box": { margin: "0 0.3em 0 0", verticalAlign: "middle", cursor: "pointer" },
});

export const taskBoxes: Extension = [boxes, theme];
