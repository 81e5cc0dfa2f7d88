// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, expect, it } from "vitest";
import type { EditorHandle } from "./handle";
import { LivePreviewEditor } from "./LivePreviewEditor";
import { editorLocateTarget } from "./locate-target";

afterEach(() => {
  cleanup();
  editorLocateTarget.setTitleEnd(undefined);
});

const CONTENT = "- [ ] first\n- [ ] second task\n";

function openOn(memoName: string) {
  const ref = createRef<EditorHandle>();
  render(<LivePreviewEditor initialContent={CONTENT} memoName={memoName} handleRef={ref} />);
  return ref.current!;
}

it("the next editor on that memo takes the target once and puts the caret after the task's title", () => {
  editorLocateTarget.setTitleEnd((content, index) => (index === 1 ? content.indexOf("second task") + "second task".length : null));
  editorLocateTarget.set("rarid/a", 1);
  expect(openOn("rarid/b").getSelectionRange().start).toBe(0);
  const editor = openOn("rarid/a");
  expect(editor.getSelectionRange()).toEqual({ start: 29, end: 29 });
  expect(editor.isFocused()).toBe(true);
  expect(openOn("rarid/a").getSelectionRange().start).toBe(0);
});

it("a task the content does not have leaves the caret alone", () => {
  editorLocateTarget.setTitleEnd(() => null);
  editorLocateTarget.set("rarid/a", 9);
  expect(openOn("rarid/a").getSelectionRange().start).toBe(0);
});
