// What the to-do area registers into the note screens.
import { expect, it } from "vitest";
import { editorLocateTarget, taskToggle } from "../notes";
import { registerTodoComposerSources } from "./register";

it("\"Open note\" puts the editor's caret just after the task's title", () => {
  registerTodoComposerSources();
  const content = "# Plan\n- [ ] one\n- [ ] call Ann ⏫ 📅 2026-03-01\n";
  expect(editorLocateTarget.offsetIn(content, 1)).toBe(content.indexOf("call Ann") + "call Ann".length);
});

it("a task box ticked in a memo card writes the line as the to-do page does", () => {
  registerTodoComposerSources();
  const now = new Date(2026, 2, 5, 9, 0);
  expect(taskToggle()!("- [ ] one\n- [ ] two", 1, true, now)).toBe("- [ ] one\n- [x] two ✅ 2026-03-05");
});
