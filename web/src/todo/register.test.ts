// What the to-do area registers into the note screens.
import { expect, it } from "vitest";
import { editorLocateTarget } from "../notes";
import { registerTodoComposerSources } from "./register";

it("\"Open note\" puts the editor's caret just after the task's title", () => {
  registerTodoComposerSources();
  const content = "# Plan\n- [ ] one\n- [ ] call Ann ⏫ 📅 2026-03-01\n";
  expect(editorLocateTarget.offsetIn(content, 1)).toBe(content.indexOf("call Ann") + "call Ann".length);
});
