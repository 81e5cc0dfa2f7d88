// @vitest-environment jsdom
import { EditorSelection, EditorState } from "@codemirror/state";
import { EditorView } from "@codemirror/view";
import { afterEach, beforeAll, expect, it, vi } from "vitest";
import { FORMATTING } from "./formatting";
import "./layout-stubs.test-support";

const views: EditorView[] = [];
// The first view puts the editor's style sheets into the document, which is slow in jsdom on a
// busy machine: done once before the table of cases.
beforeAll(() => new EditorView({ parent: document.body }).destroy());
afterEach(() => {
  for (const view of views.splice(0)) view.destroy();
});

/** `text` with "[" and "]" marking the selection (or "|" the caret); answers the result marked the same way. */
function run(command: string, text: string): string {
  const caret = text.includes("|");
  const from = caret ? text.indexOf("|") : text.indexOf("[");
  const to = caret ? from : text.indexOf("]") - 1;
  const plain = caret ? text.replace("|", "") : text.replace("[", "").replace("]", "");
  const view = new EditorView({
    state: EditorState.create({
      doc: plain,
      selection: EditorSelection.range(from, to),
      extensions: [EditorState.allowMultipleSelections.of(true)],
    }),
    parent: document.body,
  });
  views.push(view);
  FORMATTING[command]!(view);
  const doc = view.state.doc.toString();
  const sel = view.state.selection.main;
  return sel.empty
    ? `${doc.slice(0, sel.from)}|${doc.slice(sel.from)}`
    : `${doc.slice(0, sel.from)}[${doc.slice(sel.from, sel.to)}]${doc.slice(sel.to)}`;
}

it.each([
  ["editor.bold", "say [hi] now", "say **[hi]** now"],
  ["editor.bold", "say **[hi]** now", "say [hi] now"],
  ["editor.bold", "say |", "say **|**"],
  ["editor.italic", "[x]", "*[x]*"],
  ["editor.strike", "[x]", "~~[x]~~"],
  ["editor.inline-code", "[x]", "`[x]`"],
  ["editor.heading2", "tit|le", "## tit|le"],
  ["editor.heading2", "# tit|le", "## tit|le"],
  ["editor.heading2", "## tit|le", "tit|le"],
  ["editor.bullet-list", "[a\nb]", "- [a\n- b]"],
  ["editor.todo", "- it|em", "- [ ] it|em"],
  ["editor.ordered-list", "- [ ] it|em", "1. it|em"],
  ["editor.quote", "> q|", "q|"],
  ["editor.body", "### tit|le", "tit|le"],
  ["editor.link", "see [site]", "see [site](|)"],
  ["editor.code-block", "[x = 1]", "```\nx = 1|\n```"],
  ["editor.underline", "say [hi]", "say <u>[hi]</u>"],
  ["editor.underline", "say <u>[hi]</u>", "say [hi]"],
  ["editor.highlight", "[key]", "<mark>[key]</mark>"],
  ["editor.table", "|", "| |Column | Column |\n| --- | --- |\n|  |  |\n"],
  ["editor.date-datetime", "at |", "at 2026-03-04 09:05|"],
  ["editor.date-date", "at |", "at 2026-03-04|"],
  ["editor.date-month-day", "at |", "at 03-04|"],
  ["editor.date-time", "at [x]", "at 09:05|"],
])("%s on %j gives %j", (command, text, expected) => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 2, 4, 9, 5));
  expect(run(command, text)).toBe(expected);
  vi.useRealTimers();
});

it("the desktop menu formats the focused editor and is told when a command is not this editor's", async () => {
  const { getFocusedEditor } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  const view = new EditorView({ state: EditorState.create({ doc: "x", selection: { anchor: 0, head: 1 } }), parent: document.body });
  views.push(view);
  const menu = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(menu, true);
  expect(getFocusedEditor()?.applyFormatting("bold")).toBe(true);
  expect(getFocusedEditor()?.applyFormatting("insert-divider")).toBe(true);
  expect(getFocusedEditor()?.applyFormatting("clear-format")).toBe(false);
  expect(view.state.doc.toString()).toBe("**\n\n---\n\n**");
  followFocus(menu, false);
  expect(getFocusedEditor()).toBeUndefined();
});

it("the desktop menu's source mode switches the focused editor to the text as written and back", async () => {
  const { runMenuAction } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  const { switchableLivePreview } = await import("./live-preview");
  const view = new EditorView({ state: EditorState.create({ doc: "# A plan", extensions: switchableLivePreview }), parent: document.body });
  views.push(view);
  const editor = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(editor, true);
  runMenuAction("editor.toggle-source");
  expect(view.dom.hasAttribute("data-source-mode")).toBe(true);
  runMenuAction("editor.toggle-source");
  expect(view.dom.hasAttribute("data-source-mode")).toBe(false);
  followFocus(editor, false);
});

it("the desktop menu's focus mode fades all but the caret's paragraph, and typewriter mode is switched the same way", async () => {
  const { runMenuAction } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  const { writingModes } = await import("./writing-modes");
  const doc = "one\n\ntwo\nthree\n\nfour";
  const view = new EditorView({
    state: EditorState.create({ doc, selection: { anchor: 6 }, extensions: writingModes }),
    parent: document.body,
  });
  views.push(view);
  const editor = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(editor, true);
  const current = () => [...view.dom.querySelectorAll(".cm-line.cm-focus-current")].map((l) => l.textContent);
  runMenuAction("editor.toggle-focus");
  expect(view.dom.hasAttribute("data-focus-mode")).toBe(true);
  expect(current()).toEqual(["two", "three"]);
  view.dispatch({ selection: { anchor: doc.length } });
  expect(current()).toEqual(["four"]);
  runMenuAction("editor.toggle-focus");
  expect([view.dom.hasAttribute("data-focus-mode"), current()]).toEqual([false, []]);
  runMenuAction("editor.toggle-typewriter");
  expect(view.dom.hasAttribute("data-typewriter-mode")).toBe(true);
  runMenuAction("editor.toggle-typewriter");
  expect(view.dom.hasAttribute("data-typewriter-mode")).toBe(false);
  followFocus(editor, false);
});

it("the focused editor is the active one, whose print (and PDF export) sends its text to the print host", async () => {
  const { getActiveEditor, registerMemoPrinter, runMenuAction } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  const view = new EditorView({ state: EditorState.create({ doc: "Print me" }), parent: document.body });
  views.push(view);
  const printed: string[] = [];
  const release = registerMemoPrinter((content) => printed.push(content));
  const editor = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(editor, true);
  runMenuAction("print");
  runMenuAction("export-current-pdf");
  followFocus(editor, false);
  runMenuAction("print");
  expect(printed).toEqual(["Print me", "Print me"]);
  expect(getActiveEditor()).toBeUndefined();
  release();
});

/** A page clipboard holding one text, as the web view's is. */
function pageClipboard(text: string) {
  const clip = { text };
  Object.defineProperty(navigator, "clipboard", {
    configurable: true,
    value: { writeText: async (t: string) => void (clip.text = t), readText: async () => clip.text },
  });
  return clip;
}

it.each([
  ["the selections' Markdown, each on its own line", [EditorSelection.range(0, 8), EditorSelection.range(13, 18)], "**Plan**\n`run`"],
  ["the whole memo when nothing is selected", [EditorSelection.cursor(3)], "**Plan** and `run`"],
])("Copy as Markdown on the focused editor puts %s on the clipboard", async (_case, ranges, expected) => {
  const { runMenuAction } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  const clip = pageClipboard("before");
  const view = new EditorView({
    state: EditorState.create({
      doc: "**Plan** and `run`",
      selection: EditorSelection.create(ranges),
      extensions: [EditorState.allowMultipleSelections.of(true)],
    }),
    parent: document.body,
  });
  views.push(view);
  const editor = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(editor, true);
  expect(runMenuAction("editor.copy-markdown")).toBe(true);
  await vi.waitFor(() => expect(clip.text).toBe(expected));
  expect(view.state.doc.toString()).toBe("**Plan** and `run`");
  followFocus(editor, false);
});

it("Paste and Match Style puts the clipboard's text in place of the selection as one undoable edit", async () => {
  const { history, undo } = await import("@codemirror/commands");
  const { runMenuAction } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  pageClipboard("<b>two</b>\nlines");
  const view = new EditorView({
    state: EditorState.create({ doc: "say old now", selection: EditorSelection.range(4, 7), extensions: history() }),
    parent: document.body,
  });
  views.push(view);
  const editor = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(editor, true);
  expect(runMenuAction("editor.paste-plain")).toBe(true);
  await vi.waitFor(() => expect(view.state.doc.toString()).toBe("say <b>two</b>\nlines now"));
  expect(view.state.selection.main.head).toBe("say <b>two</b>\nlines".length);
  undo(view);
  expect(view.state.doc.toString()).toBe("say old now");
  followFocus(editor, false);
});

it("Find opens the focused editor's search panel, whose query selects the next match, and Escape closes it", async () => {
  const { runMenuAction } = await import("../../frame/menu");
  const { activeEditorOf, followFocus, menuEditorOf } = await import("./focused-editor");
  const { editorSearch } = await import("./editor-search");
  const view = new EditorView({ state: EditorState.create({ doc: "one two one", extensions: editorSearch }), parent: document.body });
  views.push(view);
  const editor = { focused: menuEditorOf(view), active: activeEditorOf(view) };
  followFocus(editor, true);
  expect(view.dom.querySelector(".cm-search")).toBeNull();
  runMenuAction("editor.find");
  const field = view.dom.querySelector<HTMLInputElement>(".cm-search input[name=search]");
  expect(field).not.toBeNull();
  field!.value = "one";
  field!.dispatchEvent(new Event("change"));
  for (const key of ["F3", "F3"]) field!.dispatchEvent(new KeyboardEvent("keydown", { key, keyCode: 114, bubbles: true }));
  expect([view.state.selection.main.from, view.state.selection.main.to]).toEqual([8, 11]);
  field!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", keyCode: 27, bubbles: true }));
  expect(view.dom.querySelector(".cm-search")).toBeNull();
  followFocus(editor, false);
});
