// @vitest-environment jsdom
import { history, undo } from "@codemirror/commands";
import { EditorState } from "@codemirror/state";
import { EditorView } from "@codemirror/view";
import { afterEach, describe, expect, it } from "vitest";
import { createEditorHandle } from "./handle";
import { inlineDiff } from "./inline-diff";
import { trailingMarkerEdit } from "./trailing-marker";

const views: EditorView[] = [];
afterEach(() => {
  for (const view of views.splice(0)) view.destroy();
});

function open(doc: string, anchor = 0, head = anchor) {
  const view = new EditorView({
    state: EditorState.create({ doc, selection: { anchor, head }, extensions: [history(), inlineDiff] }),
    parent: document.body,
  });
  views.push(view);
  return { view, handle: createEditorHandle(view, () => () => {}) };
}

const apply = (text: string, prefix: string, line: string) => {
  const edit = trailingMarkerEdit(text, prefix, line);
  return edit ? text.slice(0, edit.from) + edit.insert + text.slice(edit.to) : text;
};

describe("trailing marker", () => {
  const P = "<!--voice-ai-cache:";
  const L = "<!--voice-ai-cache:abc-->";
  it.each([
    ["empty text: the line alone", "", L],
    ["a text without a break: two breaks before it", "note", `note\n\n${L}`],
    ["a text ending with one break: one more", "note\n", `note\n\n${L}`],
    ["a text ending with a blank line: none", "note\n\n", `note\n\n${L}`],
    ["a blank line of spaces counts as blank", "note\n  \n", `note\n  \n${L}`],
    ["an existing line is replaced in place", `note\n\n${P}old-->\nafter`, `note\n\n${L}\nafter`],
    ["an indented existing line is replaced", `note\n  ${P}old-->`, `note\n${L}`],
    ["only the first matching line is replaced", `${P}1-->\n${P}2-->`, `${L}\n${P}2-->`],
    ["a carriage return stays at the line end", `note\r\n${P}old-->\r\nx`, `note\r\n${L}\r\nx`],
    ["the prefix in the middle of a line does not count", `say ${P}x-->`, `say ${P}x-->\n\n${L}`],
  ])("%s", (_name, text, expected) => {
    expect(apply(text, P, L)).toBe(expected);
  });

  it("answers no edit when the line is already there", () => {
    expect(trailingMarkerEdit(`a\n\n${L}`, P, L)).toBeNull();
  });

  it("writes through the handle without an undo step", () => {
    const { view, handle } = open("note", 4);
    view.dispatch({ changes: { from: 4, insert: "!" } });
    expect(handle.upsertTrailingMarker(P, L)).toBe(`note!\n\n${L}`);
    undo(view);
    expect(view.state.doc.toString()).toBe(`note\n\n${L}`);
  });

  it.each([
    ["caret on the line", 8],
    ["caret at the line's end", 6 + `${P}old-->`.length],
    ["selection reaching into the line", 2, 10],
  ])("changes nothing while the selection touches the replaced line: %s", (_name, anchor, head = anchor) => {
    const text = `note\n\n${P}old-->\nend`;
    const { view, handle } = open(text, anchor as number, head as number);
    expect(handle.upsertTrailingMarker(P, L)).toBe(text);
    expect(view.state.doc.toString()).toBe(text);
  });

  it("replaces the line when the selection is elsewhere", () => {
    const { handle } = open(`note\n\n${P}old-->\nend`, 1);
    expect(handle.upsertTrailingMarker(P, L)).toBe(`note\n\n${L}\nend`);
  });
});

describe("editor handle", () => {
  it("reads and replaces the text, keeping the caret inside it", () => {
    const { handle } = open("hello world", 11);
    expect(handle.getContent()).toBe("hello world");
    handle.setContent("bye");
    expect(handle.getContent()).toBe("bye");
    expect(handle.getSelectionRange()).toEqual({ start: 3, end: 3 });
  });

  it("answers the selection as start and end, whichever way it was made", () => {
    const { handle } = open("abcdef", 5, 2);
    expect(handle.getSelectionRange()).toEqual({ start: 2, end: 5 });
  });

  it.each([
    [3, 3],
    [-4, 0],
    [99, 6],
    [2.7, 2],
  ])("setCursorPosition(%s) puts the caret at %s", (offset, expected) => {
    const { handle } = open("abcdef");
    handle.setCursorPosition(offset);
    expect(handle.getSelectionRange()).toEqual({ start: expected, end: expected });
  });

  it("is focused only while the editor has the focus", () => {
    const { view, handle } = open("x");
    expect(handle.isFocused()).toBe(false);
    view.focus();
    expect(handle.isFocused()).toBe(true);
  });

  it("shows an inline diff, follows edits and removes it on null", () => {
    const { view, handle } = open("hello new world");
    handle.showInlineDiff([{ from: 6, to: 9, removed: "old" }]);
    const inserted = () => [...view.contentDOM.querySelectorAll(".cm-diff-inserted")].map((n) => n.textContent).join("");
    const removed = () => [...view.contentDOM.querySelectorAll(".cm-diff-removed")].map((n) => n.textContent);
    expect(inserted()).toBe("new");
    expect(removed()).toEqual(["old"]);
    view.dispatch({ changes: { from: 0, insert: ">> " } });
    expect(inserted()).toBe("new");
    handle.showInlineDiff(null);
    expect(inserted()).toBe("");
    expect(removed()).toEqual([]);
  });

  it("clamps a diff and a scroll range that lie beyond the text", () => {
    const { view, handle } = open("short");
    handle.showInlineDiff([{ from: 3, to: 50, removed: "" }]);
    expect(view.contentDOM.querySelector(".cm-diff-inserted")?.textContent).toBe("rt");
    expect(() => handle.scrollToRange(-5, 500)).not.toThrow();
  });
});
