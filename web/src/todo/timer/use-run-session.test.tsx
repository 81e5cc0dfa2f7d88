// @vitest-environment jsdom
// The page's timer hook over the window's real local storage, with a clock of the test's own.
import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import type { TodoItem } from "../todo-items";
import { RUN_SESSION_KEY, readRunSession } from "./run-session";
import { useRunSession } from "./use-run-session";

const task = (text: string, fields: Partial<TodoItem> = {}): TodoItem => ({
  text,
  checked: false,
  taskIndex: 0,
  memoName: "rarid/m1",
  memoUid: "m1",
  sourceContent: "",
  ...fields,
});
let time = 0;
const clock = () => time;
const stored = () => localStorage.getItem(RUN_SESSION_KEY);

function mount(initial: { items: TodoItem[]; loading: boolean; failed: boolean }) {
  return renderHook((props) => useRunSession(props.items, props.loading, props.failed, clock), { initialProps: initial });
}

beforeEach(() => {
  localStorage.clear();
  time = new Date(2026, 5, 10, 9).getTime();
});

describe("useRunSession", () => {
  it("stores every change, and ends a timer whose task was completed only once the tasks have loaded", () => {
    const open = [task("write")];
    const hook = mount({ items: open, loading: false, failed: false });
    act(() => hook.result.current.start(open[0]!, "Work"));
    expect(readRunSession(stored())).toMatchObject({ taskKey: "rarid/m1:0", listName: "Work" });
    time += 60_000;
    act(() => hook.result.current.pause());
    expect(readRunSession(stored())).toMatchObject({ accumulatedMs: 60_000, resumedAt: null });

    const closed = [task("write", { checked: true, done: "2026-06-10" })];
    hook.rerender({ items: closed, loading: true, failed: false });
    hook.rerender({ items: closed, loading: false, failed: true });
    expect(hook.result.current.session).not.toBeNull();
    hook.rerender({ items: closed, loading: false, failed: false });
    expect(hook.result.current.session).toBeNull();
    expect(stored()).toBeNull();
  });

  it("ends only the timer of the given key", () => {
    const items = [task("write")];
    const hook = mount({ items, loading: false, failed: false });
    act(() => hook.result.current.start(items[0]!));
    act(() => hook.result.current.endForKey("rarid/m1:7"));
    expect(hook.result.current.session).not.toBeNull();
    act(() => hook.result.current.endForKey("rarid/m1:0"));
    expect(hook.result.current.session).toBeNull();
  });

  it("takes another window's write without writing it back, and leaves an unreadable record alone", () => {
    localStorage.setItem(RUN_SESSION_KEY, '{"v":2}');
    const hook = mount({ items: [], loading: true, failed: false });
    expect(hook.result.current.session).toBeNull();
    hook.rerender({ items: [], loading: false, failed: false });
    expect(stored()).toBe('{"v":2}');

    const record = {
      v: 1,
      taskKey: "transient:t1",
      transientId: "t1",
      text: "call",
      startedAt: time,
      accumulatedMs: 0,
      resumedAt: time,
      updatedAt: time,
    };
    act(() => void window.dispatchEvent(new StorageEvent("storage", { key: RUN_SESSION_KEY, newValue: JSON.stringify(record) })));
    expect(hook.result.current.session).toEqual(record);
    expect(stored()).toBe('{"v":2}');
    act(() => void window.dispatchEvent(new StorageEvent("storage", { key: RUN_SESSION_KEY, newValue: null })));
    expect(hook.result.current.session).toBeNull();
  });

  it("removes a record found past its cap", () => {
    const record = {
      v: 1,
      taskKey: "rarid/m1:0",
      memoName: "rarid/m1",
      taskIndex: 0,
      text: "write",
      startedAt: time - 28_800_000,
      accumulatedMs: 0,
      resumedAt: null,
      updatedAt: time,
    };
    localStorage.setItem(RUN_SESSION_KEY, JSON.stringify(record));
    const hook = mount({ items: [task("write")], loading: true, failed: false });
    expect(hook.result.current.session).toBeNull();
    expect(stored()).toBeNull();
  });
});
