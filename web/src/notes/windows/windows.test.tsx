// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";

const auth = vi.hoisted(() => ({
  value: { currentUser: undefined as unknown, isInitialized: true, initialize: vi.fn(async () => {}) },
}));
vi.mock("../../frame/session", () => ({ useAuth: () => auth.value }));
const flush = vi.hoisted(() => vi.fn(async (_ms: number) => {}));
vi.mock("../../frame/platform", async (original) => ({
  ...(await original<typeof import("../../frame/platform")>()),
  flushEditors: flush,
}));
const memo = vi.hoisted(() => ({ value: undefined as { content: string } | undefined }));
vi.mock("../queries", () => ({ useMemo: () => ({ data: memo.value }) }));
vi.mock("../screens", () => ({
  OpenMemoProvider: ({ children }: { children: unknown }) => children,
  ObjectPane: (props: { memoName: string }) => <p data-testid="pane">{props.memoName}</p>,
}));

import { setScreenLock } from "../../kit";
import { NoteWindow } from "./NoteWindow";
import { openMemoWindow } from "./open-memo-window";

let shell: FakeShell | undefined;
beforeEach(() => {
  localStorage.clear();
  flush.mockClear();
  memo.value = undefined;
});
afterEach(() => {
  vi.useRealTimers();
  cleanup();
  shell?.remove();
  shell = undefined;
});

describe("openMemoWindow", () => {
  it("opens a note window inside the shell", async () => {
    shell = installFakeShell({ answers: { open_note_window: { label: "note-window-m1", title: "" } } });
    expect(await openMemoWindow("rarid/m1", "native")).toBe(true);
    expect(shell.calls).toEqual([{ cmd: "open_note_window", args: { name: "rarid/m1" } }]);
  });

  it("answers false and logs when the shell refuses", async () => {
    shell = installFakeShell({ answers: {} });
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await openMemoWindow("rarid/m1", "native")).toBe(false);
    expect(log).toHaveBeenCalledWith("[note-window] failed to open note window", expect.anything());
    log.mockRestore();
  });

  it("opens a browser tab without opener, and nothing without a uid or a window mode", async () => {
    const open = vi.spyOn(window, "open").mockImplementation(() => null);
    expect(await openMemoWindow("rarid/a b", "browser")).toBe(true);
    expect(open).toHaveBeenCalledWith(`${window.location.origin}/rarid/a%20b`, "_blank", "noopener,noreferrer");
    expect(await openMemoWindow("rarid/", "browser")).toBe(false);
    expect(await openMemoWindow("rarid/m1", "none")).toBe(false);
    open.mockRestore();
  });
});

function mountNoteWindow(uid: string) {
  const router = createMemoryRouter([{ path: "/note-window/:uid", element: <NoteWindow /> }], { initialEntries: [`/note-window/${uid}`] });
  return render(<RouterProvider router={router} />);
}

describe("a note window", () => {
  it("reveals itself once it has painted", async () => {
    auth.value = { ...auth.value, currentUser: { name: "users/1" }, isInitialized: true };
    shell = installFakeShell({ label: "note-window-m1", answers: { reveal_note_window: null, get_token: [null, null] } });
    mountNoteWindow("m1");
    await vi.waitFor(() => expect(shell!.commands()).toContain("reveal_note_window"));
    expect(screen.getByTestId("pane").textContent).toBe("rarid/m1");
  });

  it("takes the memo's first line as its title 300 ms after the memo arrives", async () => {
    auth.value = { ...auth.value, currentUser: { name: "users/1" }, isInitialized: true };
    shell = installFakeShell({
      label: "note-window-m1",
      answers: { reveal_note_window: null, update_note_window_title: null, get_token: [null, null] },
    });
    const view = mountNoteWindow("rarid%2Fm1");
    await act(async () => new Promise((r) => setTimeout(r, 400)));
    expect(shell.commands()).not.toContain("update_note_window_title");
    // The 300 ms are counted on a clock of the test's own: a busy machine's late timers cannot make
    // the title come "early".
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    memo.value = { content: "## Weekly plan\nbody" };
    view.rerender(
      <RouterProvider
        router={createMemoryRouter([{ path: "/note-window/:uid", element: <NoteWindow /> }], {
          initialEntries: ["/note-window/rarid%2Fm1"],
        })}
      />,
    );
    expect(screen.getByTestId("pane").textContent).toBe("rarid/m1");
    await act(() => vi.advanceTimersByTimeAsync(299));
    expect(shell.commands()).not.toContain("update_note_window_title");
    await act(() => vi.advanceTimersByTimeAsync(1));
    vi.useRealTimers();
    await vi.waitFor(() => expect(shell!.calls.find((c) => c.cmd === "update_note_window_title")?.args).toEqual({ title: "Weekly plan" }));
  });

  it("is titled after the program at once while the app is locked, and after the memo again on the unlock", async () => {
    auth.value = { ...auth.value, currentUser: { name: "users/1" }, isInitialized: true };
    shell = installFakeShell({
      label: "note-window-m1",
      answers: { reveal_note_window: null, update_note_window_title: null, get_token: [null, null] },
    });
    memo.value = { content: "Salary review\nbody" };
    mountNoteWindow("m1");
    const titles = () => shell!.calls.filter((c) => c.cmd === "update_note_window_title").map((c) => c.args);
    await vi.waitFor(() => expect(titles()).toEqual([{ title: "Salary review" }]));
    const layer = document.body.appendChild(document.createElement("div"));
    act(() => setScreenLock(layer));
    expect(titles()).toEqual([{ title: "Salary review" }, { title: "quilvane" }]);
    act(() => setScreenLock(null));
    layer.remove();
    await vi.waitFor(() => expect(titles()).toEqual([{ title: "Salary review" }, { title: "quilvane" }, { title: "Salary review" }]));
  });

  it("signed out, saves its editors for at most 800 ms, then closes itself and shows nothing", async () => {
    auth.value = { ...auth.value, currentUser: undefined, isInitialized: true };
    const order: string[] = [];
    const close = () => void order.push("close");
    shell = installFakeShell({ label: "note-window-m1", answers: { close_note_window: close, get_token: [null, null] } });
    flush.mockImplementation(async (ms: number) => void order.push(`flush ${ms}`));
    const view = mountNoteWindow("m1");
    await vi.waitFor(() => expect(shell!.commands()).toContain("close_note_window"));
    expect(order).toEqual(["flush 800", "close"]);
    expect(view.container.innerHTML).toBe("");
    await act(async () => new Promise((r) => setTimeout(r, 350)));
    expect(shell.commands()).not.toContain("reveal_note_window");
  });
});
