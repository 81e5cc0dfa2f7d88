import { describe, expect, it } from "vitest";
import { readTaskDetail } from "../task-detail";
import { parseTasks } from "../task-lines";
import { memoSubtasks } from "./row-texts";

describe("memoSubtasks", () => {
  // Each content is read the way a full parse reads it, for every task in it.
  it.each([
    ["no detail blocks", "- [ ] one\n- [x] two\n\nprose\n> a quote at the margin"],
    ["sub-tasks", "- [ ] plan\n  - [ ] first\n  - [x] second\n- [ ] next"],
    ["a quoted note only", "- [ ] plan\n  > a note\n- [ ] next"],
    ["tab and full-width indents", "- [ ] plan\n\t- [x] tabbed\n- [ ] next\n\u3000- [ ] wide"],
    ["an ordered sub-task under a quoted task", "> - [ ] quoted\n>   1. [ ] inner"],
    ["carriage returns", "- [ ] plan\r\n  - [ ] first\r\n  - [X] second\r\n"],
    ["a block not deeper than its task", "  - [ ] plan\n  - [ ] same depth"],
  ])("%s", (_, content) => {
    const tasks = parseTasks(content);
    for (const task of tasks) expect(memoSubtasks(content, task.taskIndex)).toEqual(readTaskDetail(content, task.taskIndex).subtasks);
    expect(memoSubtasks(content, tasks.length)).toEqual([]);
  });

  it("reads the sub-tasks of a changed content anew", () => {
    expect(memoSubtasks("- [ ] plan\n  - [ ] first", 0)).toEqual([{ text: "first", done: false }]);
    expect(memoSubtasks("- [ ] plan\n  - [x] first", 0)).toEqual([{ text: "first", done: true }]);
  });
});
