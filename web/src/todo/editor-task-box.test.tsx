// @vitest-environment jsdom
// The task boxes of the memo editor's live preview, ticked through the to-do area's line operation.
import { undo } from "@codemirror/commands";
import { EditorView } from "@codemirror/view";
import { cleanup, fireEvent, render } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeAll, expect, it, vi } from "vitest";
import { LivePreviewEditor, type EditorHandle } from "../notes";
import "../notes/editor/layout-stubs.test-support";
import { registerTodoComposerSources } from "./register";

beforeAll(() => registerTodoComposerSources());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function open(content: string, caret: number) {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 2, 5, 9, 0));
  const handle = createRef<EditorHandle>();
  const { container } = render(<LivePreviewEditor initialContent={content} handleRef={handle} />);
  handle.current!.setCursorPosition(caret);
  const boxes = () => [...container.querySelectorAll<HTMLInputElement>("input.cm-lp-task-box")];
  const click = (n: number) => {
    const box = boxes()[n]!;
    fireEvent.mouseDown(box);
    fireEvent.click(box);
  };
  const view = EditorView.findFromDOM(container.querySelector(".cm-editor") as HTMLElement)!;
  return { editor: handle.current!, boxes, click, view };
}

it.each([
  ["an open task gets its completion date", "intro\n- [ ] buy milk\nend", 0, "intro\n- [x] buy milk ✅ 2026-03-05\nend"],
  ["a done task loses it", "- [X] buy milk ✅ 2026-03-01 📅 2026-02-28", 0, "- [ ] buy milk 📅 2026-02-28"],
  ["a cancelled task opens again", "- [x] call Ann ❌ 2026-03-01", 0, "- [ ] call Ann"],
  ["the second of two, ordered and quoted", "1. [ ] one\n> * [ ] two ⏫", 1, "1. [ ] one\n> * [x] two ⏫ ✅ 2026-03-05"],
  ["a nested sub-task", "- [ ] trip\n  - [ ] pack", 1, "- [ ] trip\n  - [x] pack ✅ 2026-03-05"],
  [
    "a repeating task adds its next occurrence under its detail block",
    "- [ ] water plants 🔁 every week 📅 2026-03-05\n  > by the window\nend",
    0,
    "- [x] water plants 📅 2026-03-05 🔁 every week ✅ 2026-03-05\n  > by the window\n- [ ] water plants 📅 2026-03-12 🔁 every week\nend",
  ],
])("a click on the box writes the line as the to-do page does: %s", (_case, content, box, written) => {
  const { editor, click } = open(content, 0);
  click(box);
  expect(editor.getContent()).toBe(written);
});

it("the tick keeps the caret where it was and is one undo step of its own", () => {
  const content = "- [ ] buy milk\nnext";
  const { editor, click, view } = open(content, content.indexOf(" milk"));
  const typeAt = (at: number, text: string) =>
    view.dispatch({ changes: { from: at, insert: text }, selection: { anchor: 9 }, userEvent: "input.type" });
  // Typed just before and just after, next to where the tick writes its date: each undo takes back one.
  typeAt(content.indexOf("\n"), "!");
  click(0);
  expect(editor.getContent()).toBe("- [x] buy milk! ✅ 2026-03-05\nnext");
  expect(editor.getSelectionRange()).toEqual({ start: 9, end: 9 });
  typeAt(editor.getContent().indexOf("\n"), "?");
  undo(view);
  expect(editor.getContent()).toBe("- [x] buy milk! ✅ 2026-03-05\nnext");
  undo(view);
  expect(editor.getContent()).toBe("- [ ] buy milk!\nnext");
});

it("a box shows while the caret is not on its mark, and the mark as text while it is or in source mode", () => {
  const content = "- [ ] one\n- [x] two ✅ 2026-03-01\n- [ ]\n`- [ ] code`";
  const { boxes, editor, view } = open(content, content.indexOf("one"));
  expect(boxes().map((box) => box.checked)).toEqual([false, true]);
  editor.setCursorPosition(content.indexOf("[x]") + 1);
  expect(boxes().map((box) => box.checked)).toEqual([false]);
  expect(view.contentDOM.textContent).toContain("- [x] two");
  fireEvent.keyDown(view.contentDOM, { key: "/", code: "Slash", ctrlKey: true });
  expect(view.dom.hasAttribute("data-source-mode")).toBe(true);
  expect(boxes()).toEqual([]);
});
