// @vitest-environment jsdom
import { cleanup, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { MenuNode } from "../native";
import { installFakeShell, type FakeShell } from "../testing/fake-shell";
import { accelerator, display } from "./accelerator";
import { allMenuActions, runMenuAction } from "./actions";
import { setActiveEditor } from "./active-editor";
import { MenuSender, MENU_SEND_DELAY_MS } from "./menu-sender";
import { buildMenus, type MenuState } from "./model";
import { scopeOfAction } from "./scope";
import { setScreenLock } from "../../kit";
import { handleMenuActionEvent, useMenuActionListener } from "./useMenuActionListener";
import { useDesktopMenuState } from "./useDesktopMenuState";

let shell: FakeShell | undefined;
afterEach(() => {
  cleanup();
  shell?.remove();
  shell = undefined;
  setActiveEditor(undefined);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("accelerator and display", () => {
  it.each([
    ["mod+shift+n", "CommandOrControl+Shift+N", "⌘⇧N"],
    ["  Mod+Alt+ArrowUp ", "CommandOrControl+Alt+Up", "⌘⌥ARROWUP"],
    ["ctrl+=", "Ctrl+NumpadAdd", "⌃+"],
    ["mod+comma", "CommandOrControl+Comma", "⌘,"],
    ["mod+backslash", "CommandOrControl+Backslash", "⌘\\"],
    ["shift+enter", "Shift+Enter", "⇧⏎"],
    ["mod+space", "CommandOrControl+Space", "⌘Space"],
    ["mod++k", "CommandOrControl+K", "⌘K"],
    ["f11", "F11", "F11"],
    ["mod+pageDown", "CommandOrControl+Pagedown", "⌘PAGEDOWN"],
  ])("%j → %s, %s", (combo, acc, shown) => {
    expect(accelerator(combo)).toBe(acc);
    expect(display(combo)).toBe(shown);
  });
});

describe("scopes", () => {
  it.each([
    ["editor.bold", "window"],
    ["print", "window"],
    ["export-current-pdf", "window"],
    ["font-reset", "app-quiet"],
    ["website", "app-quiet"],
    ["new-memo", "app"],
  ])("%s is %s", (id, scope) => expect(scopeOfAction(id)).toBe(scope));
});

const STATE: MenuState = {
  editorActive: false,
  hasFinePointer: true,
  sidebarCollapsed: false,
  toolbarHidden: false,
  sourceMode: false,
  sourceToggleDisabled: false,
  focusMode: false,
  typewriterMode: false,
  syncRunning: false,
  exportRunning: false,
  quickMemoOpen: false,
  canCheckUpdate: true,
  canLockScreen: true,
  canManualSync: true,
  canToggleSidebar: true,
  hasActiveNote: false,
  appearance: "system",
  fullscreen: false,
  fontScaleOffset: 0,
};
const find = (menus: MenuNode[], id: string): MenuNode | undefined => {
  for (const m of menus) {
    if (m.id === id) return m;
    const inner = m.sub && find(m.sub, id);
    if (inner) return inner;
  }
  return undefined;
};
const build = (state: Partial<MenuState>, bindings: Record<string, string> = {}) =>
  buildMenus({ state: { ...STATE, ...state }, bindings, wired: new Set(allMenuActions()), t: (k) => k });

describe("the model", () => {
  it("has the eight menus in order", () => {
    expect(build({}).map((m) => m.id)).toEqual(["app", "file", "edit", "format", "view", "ai", "window", "help"]);
  });

  it("with the font offset at 40, font-increase is disabled and carries no accelerator", () => {
    const menus = build({ fontScaleOffset: 40 }, { "global.font-increase": "mod+=", "global.font-reset": "mod+0" });
    expect(find(menus, "font-increase")).toMatchObject({ enabled: false, scope: "app-quiet" });
    expect(find(menus, "font-increase")!.accelerator).toBeUndefined();
    expect(find(menus, "font-reset")).toMatchObject({ enabled: true, accelerator: "CommandOrControl+0", display: "⌘0" });
  });

  it("editor items need a focused editor; the alternative labels follow the state", () => {
    expect(find(build({}), "editor.bold")).toMatchObject({ enabled: false, scope: "window" });
    expect(find(build({ editorActive: true }), "editor.bold")!.enabled).toBe(true);
    expect(find(build({ sidebarCollapsed: true }), "toggle-sidebar")!.label).toBe("menu.show-sidebar");
    expect(find(build({ syncRunning: true }), "sync-now")).toMatchObject({ label: "menu.syncing", enabled: false });
    expect(find(build({ appearance: "dark" }), "appearance-dark")!.checked).toBe(true);
    expect(find(build({}), "about")).toEqual({ id: "about", label: "menu.about", role: "about", enabled: true });
    expect(find(build({}), "app-1")).toEqual({ id: "app-1", label: "", role: "separator" });
  });
});

describe("the action table", () => {
  it("export-current-pdf with no active editor does nothing and counts as handled", () => {
    expect(runMenuAction("export-current-pdf")).toBe(true);
  });

  it("exports and prints through the active editor", () => {
    const editor = { exportAs: vi.fn(), print: vi.fn() };
    setActiveEditor(editor);
    runMenuAction("export-current-markdown");
    runMenuAction("print");
    expect(editor.exportAs).toHaveBeenCalledWith("markdown");
    expect(editor.print).toHaveBeenCalled();
  });

  it("formatting is handled only when a focused editor applied it", () => {
    expect(runMenuAction("editor.bold")).toBe(false);
  });

  it("an unknown id is logged and not handled", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(runMenuAction("nope")).toBe(false);
    expect(warn).toHaveBeenCalledWith("[desktop-menu] 未登记的菜单动作：nope");
  });

  it("page events and the font offset", () => {
    const seen: unknown[] = [];
    const listener = (e: Event) => seen.push([e.type, (e as CustomEvent).detail]);
    for (const name of ["desktop-new-memo", "open-setting-panel", "desktop-font-scale-changed"]) window.addEventListener(name, listener);
    runMenuAction("quick-voice");
    runMenuAction("open-settings");
    runMenuAction("font-decrease");
    expect(seen).toEqual([
      ["desktop-new-memo", { voice: true }],
      ["open-setting-panel", null],
      ["desktop-font-scale-changed", { offset: -2 }],
    ]);
    expect(sessionStorage.getItem("quilvane-desktop-font-scale-offset")).toBe("-2");
  });

  it("native ids go to the shell; a failure is logged", async () => {
    shell = installFakeShell({});
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(runMenuAction("exit-app")).toBe(true);
    await new Promise((r) => setTimeout(r, 0));
    expect(shell.calls).toEqual([{ cmd: "run_native_menu_action", args: { action: "exit-app" } }]);
    expect(warn).toHaveBeenCalledWith("[desktop-menu] 原生动作回程失败：exit-app");
  });
});

describe("menu-action events", () => {
  it("a note window ignores new-memo but handles print", () => {
    shell = installFakeShell({ label: "note-window-1" });
    const editor = { exportAs: vi.fn(), print: vi.fn() };
    setActiveEditor(editor);
    const newMemo = vi.fn();
    window.addEventListener("desktop-new-memo", newMemo);
    handleMenuActionEvent({ action: "new-memo" });
    handleMenuActionEvent({ action: "print" });
    expect(newMemo).not.toHaveBeenCalled();
    expect(editor.print).toHaveBeenCalled();
  });

  it("behind the screen lock only the lock and the quiet actions run; exports and panels wait for the unlock", () => {
    const editor = { exportAs: vi.fn(), print: vi.fn() };
    setActiveEditor(editor);
    const seen: string[] = [];
    const events = ["open-setting-panel-data-export", "desktop-lock-screen", "focus-search"];
    const listeners = events.map((name) => [name, () => seen.push(name)] as const);
    for (const [name, l] of listeners) window.addEventListener(name, l);
    renderHook(() => useMenuActionListener());
    setScreenLock(document.body.appendChild(document.createElement("div")));
    for (const action of ["export-notes", "export-current-markdown", "print", "lock-screen", "find-notes"])
      window.dispatchEvent(new CustomEvent("menu-action", { detail: { action } }));
    expect(seen).toEqual(["desktop-lock-screen"]);
    expect(editor.exportAs).not.toHaveBeenCalled();
    expect(editor.print).not.toHaveBeenCalled();
    setScreenLock(null);
    expect(seen).toEqual(["desktop-lock-screen", "open-setting-panel-data-export", "focus-search"]);
    expect(editor.exportAs).toHaveBeenCalledWith("markdown");
    expect(editor.print).toHaveBeenCalledTimes(1);
    for (const [name, l] of listeners) window.removeEventListener(name, l);
  });

  it("an event without an action is logged", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    handleMenuActionEvent({});
    expect(warn).toHaveBeenCalledWith("[desktop-menu] menu-action 事件没带 action");
  });
});

describe("sending", () => {
  const model = (n: number) => ({ menus: [{ id: `m${n}` }] });

  it("the first model at once; two changes 50 ms apart send one model 120 ms after the second", () => {
    vi.useFakeTimers();
    const send = vi.fn(async () => null);
    const sender = new MenuSender(send);
    sender.offer(model(0));
    expect(send).toHaveBeenCalledTimes(1);
    sender.offer(model(1));
    vi.advanceTimersByTime(50);
    sender.offer(model(2));
    vi.advanceTimersByTime(MENU_SEND_DELAY_MS - 1);
    expect(send).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1);
    expect(send).toHaveBeenLastCalledWith(model(2));
    expect(send).toHaveBeenCalledTimes(2);
  });

  it("a change that returns to the last model sent within the wait sends nothing", () => {
    vi.useFakeTimers();
    const send = vi.fn(async () => null);
    const sender = new MenuSender(send);
    sender.offer(model(0));
    sender.offer(model(1));
    sender.offer(model(0));
    vi.advanceTimersByTime(500);
    expect(send).toHaveBeenCalledTimes(1);
  });

  it("on this desktop the model is built but sync_app_menu is never called", () => {
    shell = installFakeShell({ answers: { sync_app_menu: null } });
    const { result } = renderHook(() => useDesktopMenuState({ canToggleSidebar: true }));
    expect(result.current).toHaveLength(8);
    expect(shell.commands()).toEqual([]);
  });
});
