// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";

const auth = vi.hoisted(() => ({
  value: { currentUser: { name: "users/1" } as unknown, isInitialized: true, initialize: vi.fn(async () => {}) },
}));
vi.mock("../../frame/session", () => ({ useAuth: () => auth.value }));
vi.mock("../../contexts/AppLockContext", () => ({ useCanLock: () => true }));
vi.mock("../sync", () => ({ canManualSync: () => false }));
// No default template: each session starts blank.
vi.mock("../templates", () => ({ useNewMemoStart: (_key: string, session: number) => ({ sessionKey: session }) }));
// The composer gives a fresh, empty editor for every new session key.
vi.mock("../editor", () => ({
  MemoComposer: (p: { sessionKey: number; cacheKey: string; onSaved(): void }) => (
    <button type="button" data-testid="composer" data-session={p.sessionKey} data-cache={p.cacheKey} onClick={p.onSaved}>
      save
    </button>
  ),
}));

import { QuickMemo } from "./QuickMemo";

let shell: FakeShell;
const answers = () => ({
  "plugin:window|is_visible": true,
  "plugin:window|set_always_on_top": null,
  "plugin:window|hide": null,
  get_token: [null, null],
});

beforeEach(() => {
  localStorage.clear();
  auth.value.initialize.mockClear();
  auth.value = { ...auth.value, currentUser: { name: "users/1" }, isInitialized: true };
});
afterEach(() => {
  cleanup();
  shell?.remove();
});

async function mount() {
  render(<QuickMemo />);
  return screen.findByTestId("composer");
}

describe("the quick-memo page", () => {
  it("saves into an empty composer and hides its window", async () => {
    shell = installFakeShell({ label: "quick-memo", answers: answers() });
    const composer = await mount();
    expect(composer.dataset.cache).toBe("quick-memo");
    fireEvent.click(composer);
    await vi.waitFor(() => expect(shell.commands()).toContain("plugin:window|hide"));
    expect(screen.getByTestId("composer").dataset.session).toBe("1");
  });

  it("stays shown when pinned, and keeps the pin in local storage", async () => {
    shell = installFakeShell({ label: "quick-memo", answers: answers() });
    await mount();
    fireEvent.click(screen.getByRole("button", { pressed: false }));
    expect(localStorage.getItem("quick-memo:always-on-top")).toBe("1");
    await vi.waitFor(() =>
      expect(shell.calls.filter((c) => c.cmd === "plugin:window|set_always_on_top").at(-1)?.args).toEqual({ value: true }),
    );
    fireEvent.click(screen.getByTestId("composer"));
    await act(async () => {});
    expect(screen.getByTestId("composer").dataset.session).toBe("1");
    expect(shell.commands()).not.toContain("plugin:window|hide");
  });

  it("signed out, asks for a sign-in in the main window and tries again on focus", async () => {
    auth.value = { ...auth.value, currentUser: undefined };
    let token: [string | null, string | null] = [null, null];
    shell = installFakeShell({ label: "quick-memo", answers: { ...answers(), get_token: () => token } });
    render(<QuickMemo />);
    expect(await screen.findByText("请先在主窗口登录")).toBeTruthy();
    const before = auth.value.initialize.mock.calls.length;
    token = ["t", "2999-01-01T00:00:00Z"];
    await act(async () => window.dispatchEvent(new Event("focus")));
    await vi.waitFor(() => expect(auth.value.initialize.mock.calls.length).toBe(before + 1));
  });

  it("waits, hidden, until its window is first focused", async () => {
    shell = installFakeShell({ label: "quick-memo", answers: { ...answers(), "plugin:window|is_visible": false } });
    render(<QuickMemo />);
    await act(async () => {});
    expect(screen.queryByTestId("composer")).toBeNull();
    expect(auth.value.initialize).not.toHaveBeenCalled();
    await act(async () => shell.deliver("window-focus-changed", true));
    expect(await screen.findByTestId("composer")).toBeTruthy();
  });

  it("opens when its window is shown and focused while the page asks whether it is visible", async () => {
    const shownMeanwhile = () => {
      shell.deliver("window-focus-changed", true);
      return false;
    };
    shell = installFakeShell({ label: "quick-memo", answers: { ...answers(), "plugin:window|is_visible": shownMeanwhile } });
    render(<QuickMemo />);
    expect(await screen.findByTestId("composer")).toBeTruthy();
  });
});
