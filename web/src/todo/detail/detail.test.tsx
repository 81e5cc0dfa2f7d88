// @vitest-environment jsdom
// The detail's draft and pane: what a save writes, what it refuses to write, and the series question.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { tasksOfMemo, type TodoItem } from "../todo-items";
import { applyDraftToContent, asksSeries, draftChanges, draftFromItem } from "./draft";
import { TaskDetailPanel, type TaskDetailCallbacks } from "./TaskDetailPanel";

beforeAll(async () => {
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const itemOf = (content: string, index = 0): TodoItem => tasksOfMemo({ name: "rarid/u1", content })[index]!;

describe("draft", () => {
  it("a repeat text not in canonical form changes nothing until edited", () => {
    const item = itemOf("- [ ] water 📅 2026-03-09 🔁 every 1 week");
    expect(draftChanges(item, draftFromItem(item))).toEqual({ content: false, list: false });
  });

  it("a moved date of a repeating task asks; a moved date with a new rule does not", () => {
    const item = itemOf("- [ ] water 📅 2026-03-09 🔁 every week");
    const draft = draftFromItem(item);
    expect(asksSeries(item, { ...draft, due: "2026-03-11" })).toBe(true);
    expect(asksSeries(item, { ...draft, due: "2026-03-11", repeat: "every day" })).toBe(false);
  });

  it("writes title, priority, dates, sub-tasks and note into the task's lines", () => {
    const item = itemOf("intro\n- [ ] call Ann\n- [ ] other");
    const after = applyDraftToContent(item, {
      ...draftFromItem(item),
      title: "call Ann again",
      priority: "high",
      due: "2026-03-20 14:00",
      subtasks: [{ text: "find number", done: true }],
      note: "she prefers mornings",
    });
    expect(after).toBe("intro\n- [ ] call Ann again ⏫ 📅 2026-03-20 14:00\n  - [x] find number\n  > she prefers mornings\n- [ ] other");
  });
});

function openPane(item: TodoItem) {
  const on = {
    onWrite: vi.fn<(item: TodoItem, value?: unknown) => void>(),
    onSaveTransient: vi.fn<(item: TodoItem, value?: unknown) => void>(),
    onSetList: vi.fn<(item: TodoItem, value?: unknown) => void>(),
    onComplete: vi.fn<(item: TodoItem, value?: unknown) => void>(),
    onSkip: vi.fn<(item: TodoItem, value?: unknown) => void>(),
    onDetachOnce: vi.fn<(item: TodoItem, value?: unknown) => void>(),
    onOpenNote: vi.fn<(item: TodoItem, value?: unknown) => void>(),
  } satisfies Record<keyof TaskDetailCallbacks, ReturnType<typeof vi.fn<(item: TodoItem, value?: unknown) => void>>>;
  vi.useFakeTimers();
  render(<TaskDetailPanel item={item} stale={false} {...on} />);
  const settle = () => act(() => void vi.advanceTimersByTime(600));
  return { on, settle };
}

describe("TaskDetailPanel", () => {
  it("a rename writes once after the last change", () => {
    const { on, settle } = openPane(itemOf("- [ ] call Ann"));
    const title = screen.getByLabelText("Title");
    fireEvent.change(title, { target: { value: "call Bo" } });
    act(() => void vi.advanceTimersByTime(300));
    fireEvent.change(title, { target: { value: "call Bob" } });
    settle();
    expect(on.onWrite.mock.calls.map((c) => c[1])).toEqual(["- [ ] call Bob"]);
  });

  it.each([
    ["Only this time", "onDetachOnce"],
    ["This and following", "onWrite"],
  ] as const)("moving the due date of a weekly task asks first; %s", (button, callback) => {
    const { on, settle } = openPane(itemOf("- [ ] water 📅 2026-03-09 🔁 every week"));
    fireEvent.click(screen.getByRole("button", { name: /Due/ }));
    fireEvent.click(screen.getAllByRole("gridcell").find((cell) => cell.textContent === "11" && !cell.hasAttribute("data-outside"))!);
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    settle();
    expect(on.onWrite).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: button }));
    expect(on[callback].mock.calls[0]![1]).toBe("- [ ] water 📅 2026-03-11 🔁 every week");
  });
});

describe("TaskDetailPanel forms", () => {
  const callbacks = () => ({
    onWrite: vi.fn(),
    onSaveTransient: vi.fn(),
    onSetList: vi.fn(),
    onComplete: vi.fn(),
    onSkip: vi.fn(),
    onDetachOnce: vi.fn(),
    onOpenNote: vi.fn(),
    onClose: vi.fn(),
  });

  it("the sheet drops an edit on Go back and writes it on Save", () => {
    vi.useFakeTimers();
    const item = itemOf("- [ ] call Ann");
    for (const [button, writes] of [
      ["Go back", 0],
      ["Save", 1],
    ] as const) {
      const on = callbacks();
      render(<TaskDetailPanel item={item} stale={false} variant="sheet" {...on} />);
      fireEvent.change(screen.getByLabelText("Title"), { target: { value: "call Bob" } });
      act(() => void vi.advanceTimersByTime(600));
      expect(on.onWrite).not.toHaveBeenCalled();
      fireEvent.click(screen.getByRole("button", { name: button }));
      expect([on.onWrite.mock.calls.length, on.onClose.mock.calls.length]).toEqual([writes, 1]);
      cleanup();
    }
  });

  it("two sub-tasks with the same text reorder and remove on their own; the repeat dialog writes its rule", () => {
    const { on, settle } = openPane(itemOf("- [ ] pack 📅 2026-06-05\n  - [ ] bag\n  - [x] bag\n  - [ ] map"));
    fireEvent.keyDown(screen.getAllByRole("button", { name: "Reorder subtask" })[2]!, { key: "ArrowUp" });
    settle();
    expect(on.onWrite.mock.calls.at(-1)![1]).toBe("- [ ] pack 📅 2026-06-05\n  - [ ] bag\n  - [ ] map\n  - [x] bag");
    fireEvent.click(screen.getAllByRole("button", { name: "Remove subtask" })[0]!);
    settle();
    expect(on.onWrite.mock.calls.at(-1)![1]).toBe("- [ ] pack 📅 2026-06-05\n  - [ ] map\n  - [x] bag");
    fireEvent.click(screen.getByRole("button", { name: /^None$/ }));
    fireEvent.click(screen.getByRole("radio", { name: "Weekly (Fri)" }));
    settle();
    expect(on.onWrite.mock.calls.at(-1)![1]).toBe("- [ ] pack 📅 2026-06-05 🔁 every week on Friday\n  - [ ] map\n  - [x] bag");
  });
});
