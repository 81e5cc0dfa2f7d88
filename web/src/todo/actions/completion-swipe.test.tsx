// @vitest-environment jsdom
// The completion prompt of the wide page and the swiped row.
import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { tasksOfMemo } from "../todo-items";
import { ASK_RESULT_KEY, readAskResult } from "./ask-result";
import type { MemoChange } from "./memo-changes";
import { SwipeableRow } from "./SwipeableRow";
import type { TaskActions } from "./use-task-actions";

const createMemo = vi.fn(async (memo: { content?: string }) => ({ ...memo, name: "rarid/new1" }));
vi.mock("../../notes", async (original) => ({
  ...(await original<typeof import("../../notes")>()),
  useCreateMemo: () => ({ mutateAsync: createMemo }),
}));

beforeAll(async () => {
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
  createMemo.mockClear();
});

const [task] = tasksOfMemo({ name: "rarid/m1", content: "- [ ] call Ann\n- [ ] other" });
const written: MemoChange[] = [{ memoName: "rarid/m1", before: "- [ ] call Ann", after: "- [x] call Ann" }];

async function prompt() {
  const { useCompletionPrompt } = await import("./use-completion-prompt");
  const actions = { complete: vi.fn(), checkMemo: vi.fn(async () => written), undoMemo: vi.fn() } as unknown as TaskActions;
  const client = new QueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <MemoryRouter>
      <QueryClientProvider client={client}>{children}</QueryClientProvider>
    </MemoryRouter>
  );
  const hook = renderHook(() => useCompletionPrompt(actions, true), { wrapper });
  const Shown = () => <>{hook.result.current.prompt}</>;
  const view = render(<Shown />, { wrapper });
  await act(async () => hook.result.current.actions.toggle!(task!));
  view.rerender(<Shown />);
  return { actions, hook, rerender: () => view.rerender(<Shown />) };
}

describe("the completion prompt", () => {
  it('the preference is on unless turned off; the settings page\'s "false" counts as off', () => {
    expect(readAskResult()).toBe(true);
    localStorage.setItem(ASK_RESULT_KEY, "0");
    expect(readAskResult()).toBe(false);
    localStorage.setItem(ASK_RESULT_KEY, "false");
    expect(readAskResult()).toBe(false);
  });

  it("a thought becomes a private note linking back; one of spaces makes none", async () => {
    const p = await prompt();
    const input = screen.getByPlaceholderText("What's on your mind? (optional)");
    fireEvent.change(input, { target: { value: "   " } });
    p.rerender();
    fireEvent.keyDown(screen.getByPlaceholderText("What's on your mind? (optional)"), { key: "Enter" });
    p.rerender();
    expect(createMemo).not.toHaveBeenCalled();
    expect(p.hook.result.current.prompt).toBeFalsy();

    await act(async () => p.hook.result.current.actions.toggle!(task!));
    p.rerender();
    fireEvent.change(screen.getByPlaceholderText("What's on your mind? (optional)"), { target: { value: " she called back " } });
    p.rerender();
    await act(async () => fireEvent.keyDown(screen.getByPlaceholderText("What's on your mind? (optional)"), { key: "Enter" }));
    expect(createMemo).toHaveBeenCalledWith({ content: "she called back\n\n[[memo:m1|call Ann]]", visibility: "PRIVATE" });
  });

  it('"Uncheck" takes back what was written; with the preference off the row goes after 1.2 s', async () => {
    localStorage.setItem(ASK_RESULT_KEY, "0");
    vi.useFakeTimers();
    const p = await prompt();
    expect(screen.queryByPlaceholderText("What's on your mind? (optional)")).toBeNull();
    fireEvent.click(screen.getByRole("checkbox", { name: "Uncheck" }));
    expect(p.actions.undoMemo).toHaveBeenCalledWith(task, written);

    await act(async () => p.hook.result.current.actions.toggle!(task!));
    p.rerender();
    expect(screen.getByRole("checkbox", { name: "Uncheck" })).toBeTruthy();
    act(() => void vi.advanceTimersByTime(1300));
    expect(p.hook.result.current.prompt).toBeFalsy();
    expect(createMemo).not.toHaveBeenCalled();
  });
});

describe("SwipeableRow", () => {
  const swipe = (surface: Element, dx: number, pointerType = "touch") => {
    fireEvent.pointerDown(surface, { pointerId: 1, pointerType, clientX: 100, clientY: 10, button: 0 });
    for (let x = 100; Math.abs(x - 100) < Math.abs(dx); x += Math.sign(dx) * 10)
      fireEvent.pointerMove(surface, { pointerId: 1, pointerType, clientX: x + Math.sign(dx) * 10, clientY: 10 });
    fireEvent.pointerUp(surface, { pointerId: 1, pointerType, clientX: 100 + dx, clientY: 10 });
  };

  it.each([
    [60, "touch", 0],
    [70, "touch", 1],
    [70, "mouse", 0],
  ])("a right swipe of %i px by %s completes %i times", (dx, type, calls) => {
    const onComplete = vi.fn();
    render(
      <SwipeableRow onComplete={onComplete} onDelete={vi.fn()}>
        <span>row</span>
      </SwipeableRow>,
    );
    swipe(screen.getByText("row").parentElement!, dx, type);
    expect(onComplete).toHaveBeenCalledTimes(calls);
  });

  it("a left swipe opens the actions; an action closes the row, then runs", () => {
    const onDelete = vi.fn();
    const { container } = render(
      <SwipeableRow onDelete={onDelete} onStart={vi.fn()} startLabel="Start “call Ann”" onCreateNote={vi.fn()}>
        <span>row</span>
      </SwipeableRow>,
    );
    swipe(screen.getByText("row").parentElement!, -250);
    expect(container.querySelector(".todo-swipe")!.hasAttribute("data-open")).toBe(true);
    expect(screen.getAllByRole("button").map((b) => b.getAttribute("aria-label"))).toEqual(["To note", "Delete", "Start “call Ann”"]);
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(onDelete).toHaveBeenCalledOnce();
    expect(container.querySelector(".todo-swipe")!.hasAttribute("data-open")).toBe(false);
  });
});
