// @vitest-environment jsdom
// The live-preview editor of a voice memo: the summary block as one card that typing cannot reach,
// hidden with its blank lines on request, and time anchors that follow the property.
import { cursorCharRight } from "@codemirror/commands";
import { EditorView } from "@codemirror/view";
import { act, cleanup, render, waitFor } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { LivePreviewEditor, registerVoiceEditor, type EditorHandle } from "../../notes";
import { voiceEditor } from "./voice-editor";

beforeAll(() => registerVoiceEditor(voiceEditor));
afterEach(cleanup);

const BLOCK = "> **Weekly plan · AI**\n> Budget first, then people.\n> - Budget: fixed\n> - People: two more";
const BODY = "The first idea is simple.\n\nThen the budget for next week.";
const DOC = `${BLOCK}\n\n\n${BODY}`;

function open(props: Partial<Parameters<typeof LivePreviewEditor>[0]> = {}) {
  const handle = createRef<EditorHandle>();
  const utils = render(<LivePreviewEditor initialContent={DOC} handleRef={handle} {...props} />);
  const view = EditorView.findFromDOM(utils.container.querySelector(".cm-editor") as HTMLElement)!;
  const lines = () => [...utils.container.querySelectorAll(".cm-content > .cm-line")].map((l) => l.textContent);
  return { ...utils, handle, view, lines };
}

describe("the summary block", () => {
  it("shows as its card, and hides with the blank lines after it when not visible", async () => {
    const editor = open();
    await waitFor(() =>
      expect(editor.container.querySelector(".cm-voice-summary .voice-summary-gist")?.textContent).toBe("Budget first, then people."),
    );
    expect(editor.lines()).toEqual(["", "", "The first idea is simple.", "", "Then the budget for next week."]);

    editor.rerender(<LivePreviewEditor initialContent={DOC} handleRef={editor.handle} voiceSummaryVisible={false} />);
    expect(editor.container.querySelector(".cm-voice-summary")).toBeNull();
    expect(editor.lines()).toEqual(["The first idea is simple.", "", "Then the budget for next week."]);
    expect(editor.handle.current!.getContent()).toBe(DOC);
  });

  it.each([true, false])("cannot be typed into, deleted or stepped into (visible: %s)", (visible) => {
    const { view, handle } = open({ voiceSummaryVisible: visible });
    const inside = DOC.indexOf("Budget first");
    const body = DOC.indexOf("The first");
    const blocked = [
      { changes: { from: inside, insert: "X" }, userEvent: "input.type" },
      { changes: { from: 0, insert: "X" }, userEvent: "input.type" },
      { changes: { from: 0, to: body + 4 }, userEvent: "delete.selection" },
    ];
    for (const edit of blocked) act(() => view.dispatch(edit));
    expect(handle.current!.getContent()).toBe(DOC);
    // The blank lines go; Backspace at the body's start then would join it to the block.
    act(() => view.dispatch({ changes: { from: BLOCK.length + 1, to: body }, userEvent: "delete.backward" }));
    act(() => view.dispatch({ changes: { from: BLOCK.length, to: BLOCK.length + 1 }, userEvent: "delete.backward" }));
    expect(handle.current!.getContent()).toBe(`${BLOCK}\n${BODY}`);
    // The caret steps over the block.
    act(() => view.dispatch({ selection: { anchor: 0 } }));
    act(() => void cursorCharRight(view));
    expect(view.state.selection.main.head).toBe(BLOCK.length);
  });

  it("is replaced with the whole text", () => {
    const { handle } = open();
    act(() => handle.current!.setContent(BODY));
    expect(handle.current!.getContent()).toBe(BODY);
  });
});

it("draws the time anchors of the voice memo's paragraphs while they are given", () => {
  const anchors = {
    attachmentName: "attachments/rec1",
    sentences: [
      { text: "The first idea is simple.", start: 0, end: 4 },
      { text: "Then the budget for next week.", start: 65, end: 70 },
    ],
    marks: [66.5],
  };
  const editor = open({ voiceAnchors: anchors });
  const chips = () => [...editor.container.querySelectorAll(".cm-voice-anchor")].map((c) => c.textContent);
  expect(chips()).toEqual(["0:00", "⚑ 1:06"]);
  expect(editor.container.querySelector(".cm-voice-anchor + .cm-line")?.textContent).toBe("The first idea is simple.");

  editor.rerender(<LivePreviewEditor initialContent={DOC} handleRef={editor.handle} voiceAnchors={null} />);
  expect(chips()).toEqual([]);
});
