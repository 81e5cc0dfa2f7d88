// The editor's Markdown formatting commands, each one edit (one undo step) over every selection.
import { EditorSelection, type ChangeSpec, type SelectionRange } from "@codemirror/state";
import type { EditorView } from "@codemirror/view";
import { copyMarkdown, pastePlain } from "./clipboard-commands";

type Command = (view: EditorView) => boolean;

/** Wraps each selection in `open` and `close` (an empty one gets both with the caret between); a
 * selection already wrapped loses them. */
function wrap(open: string, close = open): Command {
  return (view) => {
    const { state } = view;
    const n = open.length;
    view.dispatch(
      state.changeByRange((range) => {
        const before = state.sliceDoc(range.from - n, range.from);
        const after = state.sliceDoc(range.to, range.to + close.length);
        if (before === open && after === close) {
          return {
            changes: [
              { from: range.from - n, to: range.from },
              { from: range.to, to: range.to + close.length },
            ],
            range: EditorSelection.range(range.from - n, range.to - n),
          };
        }
        return {
          changes: [
            { from: range.from, insert: open },
            { from: range.to, insert: close },
          ],
          range: EditorSelection.range(range.from + n, range.to + n),
        };
      }),
    );
    return true;
  };
}

/** The numbers of the lines the selection touches, each once. */
function touchedLines(view: EditorView): number[] {
  const lines = new Set<number>();
  for (const range of view.state.selection.ranges) {
    const last = view.state.doc.lineAt(range.to).number;
    for (let n = view.state.doc.lineAt(range.from).number; n <= last; n++) lines.add(n);
  }
  return [...lines].sort((a, b) => a - b);
}

/** Gives each touched line the prefix, replacing a prefix of the same kind (`existing`); when
 * every line already has exactly this prefix it is removed instead. */
function linePrefix(prefix: string, existing: RegExp): Command {
  return (view) => {
    const lines = touchedLines(view).map((n) => view.state.doc.line(n));
    const all = lines.every((line) => existing.exec(line.text)?.[0] === prefix);
    const changes: ChangeSpec[] = lines.map((line) => {
      const found = existing.exec(line.text)?.[0] ?? "";
      return { from: line.from, to: line.from + found.length, insert: all ? "" : prefix };
    });
    view.dispatch({ changes });
    return true;
  };
}

const HEADING = /^#{1,6} /;
const LIST = /^(?:[-*+] \[[ xX]\] |[-*+] |\d{1,9}[.)] )/;

function block(view: EditorView, make: (range: SelectionRange, text: string) => { insert: string; caret: number }): boolean {
  const { state } = view;
  view.dispatch(
    state.changeByRange((range) => {
      const { insert, caret } = make(range, state.sliceDoc(range.from, range.to));
      return { changes: { from: range.from, to: range.to, insert }, range: EditorSelection.cursor(range.from + caret) };
    }),
  );
  return true;
}

/** Puts `text()` in place of each selection, the caret after it. */
const insertText =
  (text: () => string): Command =>
  (view) =>
    block(view, () => {
      const insert = text();
      return { insert, caret: insert.length };
    });

const pad = (n: number) => String(n).padStart(2, "0");
const today = () => {
  const d = new Date();
  return {
    date: `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`,
    day: `${pad(d.getMonth() + 1)}-${pad(d.getDate())}`,
    time: `${pad(d.getHours())}:${pad(d.getMinutes())}`,
  };
};
const TABLE = "| Column | Column |\n| --- | --- |\n|  |  |\n";

export const FORMATTING: Record<string, Command> = {
  "editor.bold": wrap("**"),
  "editor.underline": wrap("<u>", "</u>"),
  "editor.highlight": wrap("<mark>", "</mark>"),
  "editor.table": (view) => block(view, () => ({ insert: TABLE, caret: 2 })),
  "editor.date-datetime": insertText(() => `${today().date} ${today().time}`),
  "editor.date-date": insertText(() => today().date),
  "editor.date-month-day": insertText(() => today().day),
  "editor.date-time": insertText(() => today().time),
  "editor.italic": wrap("*"),
  "editor.strike": wrap("~~"),
  "editor.inline-code": wrap("`"),
  "editor.body": linePrefix("", HEADING),
  ...Object.fromEntries([1, 2, 3, 4, 5, 6].map((n) => [`editor.heading${n}`, linePrefix(`${"#".repeat(n)} `, HEADING)])),
  "editor.bullet-list": linePrefix("- ", LIST),
  "editor.ordered-list": linePrefix("1. ", LIST),
  "editor.todo": linePrefix("- [ ] ", LIST),
  "editor.quote": linePrefix("> ", /^> /),
  "editor.link": (view) => block(view, (_range, text) => ({ insert: `[${text}]()`, caret: text.length + 3 })),
  "editor.code-block": (view) => block(view, (_range, text) => ({ insert: `\`\`\`\n${text}\n\`\`\``, caret: 4 + text.length })),
  "editor.hr": (view) => block(view, () => ({ insert: "\n\n---\n\n", caret: 7 })),
  "editor.paste-plain": pastePlain,
  "editor.copy-markdown": copyMarkdown,
};

/** The menu's formatting command names that differ from the shortcut ids. */
const MENU_NAMES: Record<string, string> = { "insert-divider": "editor.hr", "insert-table": "editor.table", heading0: "editor.body" };

/** Runs a formatting command of the desktop menu (its name without "editor."); false when this
 * editor has no such command. */
export function applyMenuFormatting(view: EditorView, command: string): boolean {
  const run = FORMATTING[MENU_NAMES[command] ?? `editor.${command}`];
  return run ? run(view) : false;
}
