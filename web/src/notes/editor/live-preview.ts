// Live preview: Markdown marks are hidden on every line the selection does not touch, and
// headings, bold, italic, struck text, code, links, memo links and tags are drawn styled. A leading
// front-matter block is drawn as such, never as a heading; task boxes are check boxes (task-boxes.ts).
// Only the visible part of the text is decorated, so long rarid stay fast.
import { syntaxTree } from "@codemirror/language";
import { Compartment, RangeSetBuilder, type EditorState, type Extension } from "@codemirror/state";
import { Decoration, EditorView, type Command, type DecorationSet } from "@codemirror/view";
import { parseFrontMatter, WIKI_LINK_PATTERN } from "../content";
import { taskBoxes } from "./task-boxes";
import { previewDecorations } from "./preview-decorations";

const HIDE = Decoration.replace({});
const MARK: Record<string, Decoration> = {
  StrongEmphasis: Decoration.mark({ class: "cm-lp-strong" }),
  Emphasis: Decoration.mark({ class: "cm-lp-em" }),
  Strikethrough: Decoration.mark({ class: "cm-lp-strike" }),
  InlineCode: Decoration.mark({ class: "cm-lp-code" }),
  Link: Decoration.mark({ class: "cm-lp-link" }),
};
const TAG = Decoration.mark({ class: "cm-lp-tag" });
const MEMO_LINK = Decoration.mark({ class: "cm-lp-memo-link" });
const HEADING_LINE = [1, 2, 3, 4, 5, 6].map((level) => Decoration.line({ class: `cm-lp-h cm-lp-h${level}` }));
const FRONT_MATTER_LINE = Decoration.line({ class: "cm-lp-front-matter" });
/** Front matter closes within this many lines of its opening line. */
const FRONT_MATTER_LINES = 201;
const HEADING = /^(?:ATX|Setext)Heading([1-6])$/;
const TAG_PATTERN = /(^|\s)(#[^\s#]+)/g;
const MARKS_TO_HIDE = new Set(["EmphasisMark", "StrikethroughMark", "LinkMark"]);

/** Line numbers that any selection range touches. */
function activeLines(state: EditorState): Set<number> {
  const lines = new Set<number>();
  for (const range of state.selection.ranges) {
    const first = state.doc.lineAt(range.from).number;
    const last = state.doc.lineAt(range.to).number;
    for (let n = first; n <= last; n++) lines.add(n);
  }
  return lines;
}

interface Piece {
  from: number;
  to: number;
  deco: Decoration;
}

/** The end of a well-formed front-matter block at the start of the text (0 when there is none). */
function frontMatterEnd(state: EditorState): number {
  const { doc } = state;
  const head = doc.sliceString(0, doc.line(Math.min(doc.lines, FRONT_MATTER_LINES + 1)).to);
  const fm = parseFrontMatter(head);
  return fm.kind === "ok" ? Math.min(fm.from + fm.rawBlock.length, doc.length) : 0;
}

function collect(view: EditorView): Piece[] {
  const { state } = view;
  const active = activeLines(state);
  const hidden = (pos: number) => !active.has(state.doc.lineAt(pos).number);
  const pieces: Piece[] = [];
  const codeRanges: Array<[number, number]> = [];
  const fmEnd = frontMatterEnd(state);
  if (fmEnd > 0) {
    const last = state.doc.lineAt(Math.max(fmEnd - 1, 0)).number;
    for (let n = 1; n <= last; n++) pieces.push({ from: state.doc.line(n).from, to: state.doc.line(n).from, deco: FRONT_MATTER_LINE });
    codeRanges.push([0, fmEnd]);
  }
  for (const { from, to } of view.visibleRanges) {
    syntaxTree(state).iterate({
      from: Math.max(from, fmEnd),
      to,
      enter(node) {
        if (node.to <= fmEnd) return false;
        const heading = HEADING.exec(node.name);
        if (heading) {
          const line = state.doc.lineAt(node.from);
          pieces.push({ from: line.from, to: line.from, deco: HEADING_LINE[Number(heading[1]) - 1]! });
          return;
        }
        if (node.name === "FencedCode" || node.name === "CodeBlock" || node.name === "HTMLBlock") {
          codeRanges.push([node.from, node.to]);
          return false;
        }
        const mark = MARK[node.name];
        if (mark) pieces.push({ from: node.from, to: node.to, deco: mark });
        if (node.name === "InlineCode") codeRanges.push([node.from, node.to]);
        if (!hidden(node.from)) return;
        if (node.name === "Link" || node.name === "Image") {
          // "[text](address "title")" shows as its text: everything from the second mark on goes.
          const marks = node.node.getChildren("LinkMark");
          if (marks.length >= 2) pieces.push({ from: marks[1]!.from, to: node.to, deco: HIDE });
          return;
        }
        if (node.name === "HeaderMark" && node.node.parent?.name.startsWith("ATX")) {
          const after = state.doc.sliceString(node.to, node.to + 1);
          pieces.push({ from: node.from, to: after === " " ? node.to + 1 : node.to, deco: HIDE });
        } else if (MARKS_TO_HIDE.has(node.name) || (node.name === "CodeMark" && node.node.parent?.name === "InlineCode")) {
          pieces.push({ from: node.from, to: node.to, deco: HIDE });
        }
      },
    });
    scanText(state, from, to, hidden, codeRanges, pieces);
  }
  return pieces;
}

/** Tags and memo links, which the Markdown grammar does not know. */
function scanText(
  state: EditorState,
  from: number,
  to: number,
  hidden: (pos: number) => boolean,
  code: Array<[number, number]>,
  pieces: Piece[],
): void {
  const inCode = (pos: number) => code.some(([a, b]) => pos >= a && pos < b);
  const first = state.doc.lineAt(from);
  const last = state.doc.lineAt(to);
  for (let n = first.number; n <= last.number; n++) {
    const line = state.doc.line(n);
    for (const m of line.text.matchAll(TAG_PATTERN)) {
      const start = line.from + m.index! + m[1]!.length;
      if (!inCode(start)) pieces.push({ from: start, to: start + m[2]!.length, deco: TAG });
    }
    for (const m of line.text.matchAll(WIKI_LINK_PATTERN)) {
      const start = line.from + m.index!;
      const end = start + m[0].length;
      if (inCode(start)) continue;
      pieces.push({ from: start, to: end, deco: MEMO_LINK });
      const alias = m[3]?.trim();
      if (alias && hidden(start)) {
        const aliasAt = start + m[0].lastIndexOf("|" + m[3]) + 1;
        pieces.push({ from: start, to: aliasAt, deco: HIDE }, { from: end - 2, to: end, deco: HIDE });
      }
    }
  }
}

/** Hidden ranges may overlap (a memo link holds Markdown link marks): they are joined first. */
function joinHidden(pieces: Piece[]): Piece[] {
  const hidden = pieces.filter((p) => p.deco === HIDE && p.to > p.from).sort((a, b) => a.from - b.from);
  const joined: Piece[] = [];
  for (const piece of hidden) {
    const last = joined[joined.length - 1];
    if (last && piece.from <= last.to) last.to = Math.max(last.to, piece.to);
    else joined.push({ ...piece });
  }
  return joined;
}

function build(view: EditorView): DecorationSet {
  const pieces = collect(view);
  const all = [...pieces.filter((p) => p.deco !== HIDE), ...joinHidden(pieces)];
  all.sort((a, b) => a.from - b.from || a.deco.startSide - b.deco.startSide);
  const builder = new RangeSetBuilder<Decoration>();
  for (const piece of all) builder.add(piece.from, piece.to, piece.deco);
  return builder.finish();
}

const plugin = previewDecorations(build);

export const livePreview: Extension = [plugin, taskBoxes];

// Source mode: the text as written, without the preview's decorations. Each editor holds the preview
// in this compartment, and "editor.toggle-source" swaps it out and back.
const previewSlot = new Compartment();
const SOURCE_MODE: Extension = EditorView.editorAttributes.of({ "data-source-mode": "" });

/** The live preview, switchable to source mode. */
export const switchableLivePreview: Extension = previewSlot.of(livePreview);

export const toggleSourceMode: Command = (view) => {
  const source = previewSlot.get(view.state) === SOURCE_MODE;
  view.dispatch({ effects: previewSlot.reconfigure(source ? livePreview : SOURCE_MODE) });
  return true;
};
