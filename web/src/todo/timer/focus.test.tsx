// @vitest-environment jsdom
// The focus screen, and the page timer's hold on the completion the detail and the reminder card use.
import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { todoListKeys } from "../collection/keys";
import type { TodoItem } from "../todo-items";
import { FocusScreen } from "./FocusScreen";
import type { RunSession } from "./run-session";
import { usePageRun } from "./use-page-run";

const task = (text: string, taskIndex: number): TodoItem => ({
  text,
  checked: false,
  taskIndex,
  memoName: "rarid/m1",
  memoUid: "m1",
  sourceContent: "",
});
const started = new Date(2026, 5, 10, 9, 5).getTime();
const session = (resumedAt: number | null): RunSession => ({
  v: 1,
  taskKey: "rarid/m1:0",
  memoName: "rarid/m1",
  taskIndex: 0,
  text: "write the report",
  startedAt: started,
  accumulatedMs: 65_000,
  resumedAt,
  updatedAt: started,
});

beforeAll(() => setInterfaceLanguage("en"));
beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("FocusScreen", () => {
  it("shows the paused timer, its start and its cap; back and Escape close it", () => {
    const on = { onClose: vi.fn(), onPause: vi.fn(), onResume: vi.fn(), onFinish: vi.fn() };
    render(<FocusScreen session={session(null)} text="write the final report" {...on} />);
    const layer = screen.getByRole("dialog", { name: "write the final report" });
    expect(layer.dataset.running).toBe("false");
    expect(document.activeElement).toBe(layer);
    expect(layer.textContent).toContain("Paused");
    expect(layer.textContent).toContain("01:05");
    expect(layer.textContent).toContain("Started at 09:05 · ends automatically after 8 hours");
    fireEvent.click(screen.getByRole("button", { name: "Resume" }));
    expect(on.onResume).toHaveBeenCalledOnce();
    fireEvent.keyDown(layer, { key: "Escape" });
    fireEvent.click(screen.getByRole("button", { name: /Back to todos/ }));
    expect(on.onClose).toHaveBeenCalledTimes(2);
  });

  it("ticks while running and shows the recorded text without a live task", () => {
    vi.useFakeTimers({ now: started + 60_000 });
    render(<FocusScreen session={session(started)} onClose={vi.fn()} onPause={vi.fn()} onResume={vi.fn()} onFinish={vi.fn()} />);
    const layer = screen.getByRole("dialog", { name: "write the report" });
    expect(layer.dataset.running).toBe("true");
    expect(layer.textContent).toContain("02:05");
    act(() => void vi.advanceTimersByTime(2_000));
    expect(layer.textContent).toContain("02:07");
  });
});

describe("the page's timer", () => {
  function mount(narrow: boolean) {
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, retry: false } } });
    client.setQueryData(todoListKeys.lists(), []);
    const items = [task("write the report", 0), task("call Ann", 1)];
    const complete = vi.fn();
    const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
    const hook = renderHook(() => usePageRun({ items, loading: false, isError: false }, { complete }, narrow), { wrapper });
    return { hook, items, complete };
  }

  it("a completion through the wrapped actions ends the timer of that task only", () => {
    const { hook, items, complete } = mount(false);
    act(() => hook.result.current.pageRun.onStartRun(items[0]!));
    act(() => hook.result.current.actions.complete!(items[1]!, true));
    expect(hook.result.current.pageRun.runSession?.taskKey).toBe("rarid/m1:0");
    act(() => hook.result.current.actions.complete!(items[0]!, false));
    expect(hook.result.current.pageRun.runSession).not.toBeNull();
    act(() => hook.result.current.actions.complete!(items[0]!, true));
    expect(hook.result.current.pageRun.runSession).toBeNull();
    expect(complete.mock.calls).toEqual([
      [items[1], true],
      [items[0], false],
      [items[0], true],
    ]);
    expect(hook.result.current.focus.open).toBe(false);
  });

  it("in the narrow layout a start opens the focus screen, which closes once no timer runs", () => {
    const { hook, items } = mount(true);
    act(() => hook.result.current.pageRun.onStartRun(items[0]!));
    expect(hook.result.current.focus.open).toBe(true);
    act(() => hook.result.current.focus.close());
    expect(hook.result.current.focus.open).toBe(false);
    act(() => hook.result.current.focus.show());
    act(() => hook.result.current.pageRun.onFinishRun());
    expect(hook.result.current.pageRun.runSession).toBeNull();
    expect(hook.result.current.focus.open).toBe(false);
  });
});
