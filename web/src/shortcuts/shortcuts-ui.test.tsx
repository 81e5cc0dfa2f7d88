// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { Code, ConnectError } from "../frame/service/api";
import { installFakeShell, type FakeShell } from "../frame/testing/fake-shell";
import { effectiveBindings, type ShortcutOverride } from "./bindings";
import { installScreenLockGuard, t } from "../kit";
import { KeyboardShortcutsSection } from "./KeyboardShortcutsSection";
import { useShortcut } from "./useShortcut";
import { shortcutBindingsKey } from "./useShortcutBindings";
import { useSystemHotkeys } from "./useSystemHotkeys";

const service = vi.hoisted(() => ({
  stored: undefined as ShortcutOverride[] | undefined,
  failWrites: false,
  writes: [] as { name: string; overrides: ShortcutOverride[]; paths: string[] }[],
}));

vi.mock("../frame/session", () => ({ useCurrentUser: () => ({ name: "users/7" }) }));
vi.mock("../frame/service/session/clients", () => ({
  userServiceClient: {
    getUserSetting: async ({ name }: { name: string }) => {
      if (name !== "users/7/settings/KEYBOARD_SHORTCUTS" || !service.stored) throw new ConnectError("not found", Code.NotFound);
      return { name, value: { case: "keyboardShortcutsSetting", value: { overrides: service.stored } } };
    },
    updateUserSetting: async ({
      setting,
      updateMask,
    }: {
      setting: { name: string; value: { value: { overrides: ShortcutOverride[] } } };
      updateMask: { paths: string[] };
    }) => {
      if (service.failWrites) throw new ConnectError("down", Code.Unavailable);
      const overrides = setting.value.value.overrides.map(({ id, keyCombo }) => ({ id, keyCombo }));
      service.writes.push({ name: setting.name, overrides, paths: updateMask.paths });
      service.stored = overrides;
      return setting;
    },
  },
}));

let client: QueryClient;
const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
const press = (target: Element, key: string, mods: Partial<KeyboardEventInit> = {}) => fireEvent.keyDown(target, { key, ...mods });

// The page's first key listener, which hands a recording button its key presses.
beforeAll(installScreenLockGuard);
beforeEach(() => {
  client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  service.stored = undefined;
  service.failWrites = false;
  service.writes = [];
});
afterEach(cleanup);

async function openSection() {
  render(<KeyboardShortcutsSection />, { wrapper });
  await waitFor(() => expect(client.getQueryData(shortcutBindingsKey("users/7"))).toEqual([]));
  return (label: string) => screen.getByRole("button", { name: label });
}

describe("keyboard shortcuts section", () => {
  it("shows the platform defaults when nothing is stored, editor card first", async () => {
    await openSection();
    const cards = screen.getAllByRole("region");
    expect(cards.map((c) => c.getAttribute("aria-label"))).toEqual([t("shortcuts.group-editor"), t("shortcuts.group-global")]);
    expect(screen.getByRole("button", { name: t("shortcuts.global.quick-voice") }).textContent).toBe("AltCtrlV");
  });

  it("off the Mac strikethrough is Ctrl+Shift+X, and the section says why", async () => {
    await openSection();
    expect(screen.getByRole("button", { name: t("shortcuts.editor.strike") }).textContent).toBe("ShiftCtrlX");
    expect(screen.getByText(t("shortcuts.strike-note"))).toBeTruthy();
  });

  it("names the holder of a conflicting combination and saves nothing", async () => {
    const button = (await openSection())(t("shortcuts.global.new-memo"));
    fireEvent.click(button);
    expect(button.textContent).toBe(t("shortcuts.press-new-keys"));
    press(button, "N", { ctrlKey: true, shiftKey: true });
    expect(screen.getByRole("status").textContent).toBe(t("shortcuts.conflict", { name: t("shortcuts.global.quick-memo") }));
    press(button, "Control", { ctrlKey: true });
    expect(screen.getByRole("status").textContent).toBe(t("shortcuts.conflict", { name: t("shortcuts.global.quick-memo") }));
    expect(service.writes).toEqual([]);
    fireEvent.blur(button);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("saves a new combination with the mask value, and the default again removes it", async () => {
    const button = (await openSection())(t("shortcuts.global.new-memo"));
    fireEvent.click(button);
    press(button, "m", { ctrlKey: true, altKey: true });
    await waitFor(() => expect(service.writes).toHaveLength(1));
    expect(service.writes[0]).toEqual({
      name: "users/7/settings/KEYBOARD_SHORTCUTS",
      overrides: [{ id: "global.new-memo", keyCombo: "alt+mod+m" }],
      paths: ["value"],
    });
    await waitFor(() => expect(button.textContent).toBe("AltCtrlM"));
    fireEvent.click(button);
    press(button, "n", { ctrlKey: true });
    await waitFor(() => expect(service.writes).toHaveLength(2));
    expect(service.writes[1].overrides).toEqual([]);
  });

  it("a failed write puts the previous binding back", async () => {
    service.failWrites = true;
    const button = (await openSection())(t("shortcuts.global.new-memo"));
    fireEvent.click(button);
    press(button, "m", { ctrlKey: true, altKey: true });
    await waitFor(() => expect(button.textContent).toBe("CtrlN"));
    expect(client.getQueryData(shortcutBindingsKey("users/7"))).toEqual([]);
  });

  it("Escape stops without a change; a plain letter asks for a modifier", async () => {
    const button = (await openSection())(t("shortcuts.editor.bold"));
    fireEvent.click(button);
    press(button, "b");
    expect(screen.getByRole("status").textContent).toBe(t("shortcuts.need-modifier"));
    press(button, "F5");
    expect(screen.getByRole("status").textContent).toBe(t("shortcuts.key-not-allowed"));
    press(button, "Escape");
    expect(button.textContent).toBe("CtrlB");
    expect(service.writes).toEqual([]);
  });

  it("every key press goes to the recording button, before the page's shortcuts, whose keys show the conflict", async () => {
    const search = vi.fn();
    const settings = vi.fn();
    renderHook(() => [useShortcut("global.search-focus", search), useShortcut("global.open-settings", settings)], { wrapper });
    const button = (await openSection())(t("shortcuts.global.new-memo"));
    fireEvent.click(button);
    press(button, "k", { ctrlKey: true });
    expect(screen.getByRole("status").textContent).toBe(t("shortcuts.conflict", { name: t("shortcuts.global.search-focus") }));
    press(button, ",", { ctrlKey: true, code: "Comma" });
    expect(screen.getByRole("status").textContent).toBe(t("shortcuts.conflict", { name: t("shortcuts.global.open-settings") }));
    expect([search.mock.calls.length, settings.mock.calls.length, service.writes.length]).toEqual([0, 0, 0]);
    press(button, "Escape");
    press(document.body, "k", { ctrlKey: true });
    expect(search).toHaveBeenCalledTimes(1);
  });

  it("reset all writes an empty list", async () => {
    service.stored = [{ id: "editor.bold", keyCombo: "alt+mod+b" }];
    render(<KeyboardShortcutsSection />, { wrapper });
    await waitFor(() => expect(screen.getByRole("button", { name: t("shortcuts.editor.bold") }).textContent).toBe("AltCtrlB"));
    fireEvent.click(screen.getByRole("button", { name: t("shortcuts.reset-all-defaults") }));
    await waitFor(() => expect(service.writes.at(-1)?.overrides).toEqual([]));
    await waitFor(() => expect(screen.getByRole("button", { name: t("shortcuts.editor.bold") }).textContent).toBe("CtrlB"));
  });
});

describe("in-page shortcuts", () => {
  it("fires on its combination, and skips while typing in a field, which keeps its key press", async () => {
    const handler = vi.fn();
    renderHook(() => useShortcut("global.sidebar-toggle", handler, { skipWhenInputFocused: true }), { wrapper });
    const input = document.body.appendChild(document.createElement("input"));
    await waitFor(() => expect(client.getQueryData(shortcutBindingsKey("users/7"))).toEqual([]));
    const outside = new KeyboardEvent("keydown", { key: "\\", ctrlKey: true, bubbles: true, cancelable: true });
    document.body.dispatchEvent(outside);
    expect(handler).toHaveBeenCalledTimes(1);
    expect(outside.defaultPrevented).toBe(true);
    input.focus();
    const typing = new KeyboardEvent("keydown", { key: "\\", ctrlKey: true, bubbles: true, cancelable: true });
    input.dispatchEvent(typing);
    expect(handler).toHaveBeenCalledTimes(1);
    expect(typing.defaultPrevented).toBe(false);
    input.remove();
  });
});

describe("system hotkeys", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell({
      answers: {
        sync_quick_memo_global_shortcut: null,
        sync_app_lock_global_shortcut: () => {
          throw "taken";
        },
      },
    });
  });
  afterEach(() => shell.remove());

  it("registers both bindings at first and again whenever one changes; a refusal is only logged", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const { rerender } = renderHook(({ map }) => useSystemHotkeys(map), { initialProps: { map: effectiveBindings([], false) } });
    await waitFor(() => expect(logged).toHaveBeenCalledWith("[app-lock] sync_app_lock_global_shortcut failed:", "taken"));
    rerender({ map: effectiveBindings([{ id: "global.quick-memo", keyCombo: "alt+shift+mod+m" }], false) });
    await act(async () => {});
    expect(shell.calls).toEqual([
      { cmd: "sync_quick_memo_global_shortcut", args: { accelerator: "CommandOrControl+Shift+N" } },
      { cmd: "sync_app_lock_global_shortcut", args: { accelerator: "CommandOrControl+Shift+L" } },
      { cmd: "sync_quick_memo_global_shortcut", args: { accelerator: "Alt+Shift+CommandOrControl+M" } },
    ]);
    logged.mockRestore();
  });

  it("are off while a shortcut is being recorded and taken again after", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    renderHook(() => useSystemHotkeys(effectiveBindings([], false)));
    const button = (await openSection())(t("shortcuts.global.new-memo"));
    await act(async () => {});
    fireEvent.click(button);
    await act(async () => {});
    press(button, "Escape");
    await act(async () => {});
    expect(shell.calls.map((c) => `${c.cmd.replace(/^sync_|_global_shortcut$/g, "")} ${c.args.accelerator}`)).toEqual([
      "quick_memo CommandOrControl+Shift+N",
      "app_lock CommandOrControl+Shift+L",
      "quick_memo ",
      "app_lock ",
      "quick_memo CommandOrControl+Shift+N",
      "app_lock CommandOrControl+Shift+L",
    ]);
  });
});
