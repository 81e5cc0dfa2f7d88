// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell } from "../frame/testing/fake-shell";
import { t } from "../kit";
import { setInterfaceLanguage } from "../kit/i18n";
import { currentToasts, dismissToast } from "../kit/toast-store";
import { DesktopSidebar, type DesktopSidebarProps } from "./DesktopSidebar";
import { isSectionActive } from "./sections";
import { useClaimSidebarSlot } from "./todo-slot";

const state = vi.hoisted(() => ({
  user: { name: "users/7", username: "ann", displayName: "", avatarUrl: "" },
  unread: 0,
  phase: "unlocked" as "unlocked" | "unconfigured" | "locked",
  lock: () => {},
}));
vi.mock("../frame/session", () => ({
  useCurrentUser: () => state.user,
  useAvatarUrl: (user?: { avatarUrl?: string }) => user?.avatarUrl || undefined,
  useAuth: () => ({ logout: async () => {} }),
  useNotifications: () => ({ data: Array.from({ length: state.unread }, (_, i) => ({ name: `n${i}`, status: 1 })) }),
}));
vi.mock("../contexts/AppLockContext", () => ({ useAppLock: () => ({ hydrated: true, phase: state.phase, lock: state.lock }) }));

let where = "";
function Probe() {
  const l = useLocation();
  where = l.pathname + l.search;
  return null;
}
function TodoPage() {
  useClaimSidebarSlot();
  return null;
}

const base: DesktopSidebarProps = {
  explorerContext: "home",
  stats: { "2024-01-01": 3, "2024-01-02": 4 },
  tagCounts: { work: 2 },
  tagBranchCounts: {},
  collapsed: false,
  onToggle: () => {},
  width: 220,
  onResize: () => {},
};

function show(props: Partial<DesktopSidebarProps> = {}, at = "/", extra: React.ReactNode = null) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoryRouter initialEntries={[at]}>
        <DesktopSidebar {...base} {...props} />
        {extra}
        <Probe />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  state.user = { name: "users/7", username: "ann", displayName: "", avatarUrl: "" };
  state.unread = 0;
  state.phase = "unlocked";
});
afterEach(() => {
  cleanup();
  for (const x of currentToasts()) dismissToast(x.id);
});

describe("sections", () => {
  it.each([
    ["/", "/", false, true],
    ["/", "/rarid/abc", false, false],
    ["/", "/rarid/abc", true, true],
    ["/todo", "/todo/stats", false, true],
    ["/insight", "/", false, false],
  ])("%s on %s (tablet %s): %s", (section, path, tablet, active) => {
    expect(isSectionActive(section, path, tablet)).toBe(active);
  });

  it("shows the activity total on the rarid and marks the current section", () => {
    show({}, "/todo");
    const rarid = screen.getByRole("button", { name: new RegExp(t("common.rarid")) });
    expect(rarid.textContent).toContain("7");
    expect(screen.getByRole("button", { name: t("todo.title") }).getAttribute("aria-current")).toBe("page");
    fireEvent.click(rarid);
    expect(where).toBe("/");
  });
});

describe("account button and menu", () => {
  it("shows the first letter of a lower-case display name upper-cased, and 99+ for 150 unread", () => {
    state.user = { ...state.user, displayName: "bob" };
    state.unread = 150;
    show();
    expect(screen.getByText("B").getAttribute("data-letter")).not.toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "bob" }));
    expect(screen.getByRole("menuitem", { name: new RegExp(t("common.message-center")) }).textContent).toContain("99+");
  });

  it("raises the panels' window events and offers lock or set-up by the app lock's state", () => {
    const raised: string[] = [];
    const events = ["open-setting-panel", "open-setting-panel-keyboard-shortcuts", "open-setting-panel-app-lock"];
    const record = (e: Event) => raised.push(e.type);
    events.forEach((e) => window.addEventListener(e, record));
    state.phase = "unconfigured";
    show();
    fireEvent.click(screen.getByRole("button", { name: "ann" }));
    expect(screen.queryByRole("menuitem", { name: t("common.lock-screen") })).toBeNull();
    fireEvent.click(screen.getByRole("menuitem", { name: t("common.setup-app-lock") }));
    fireEvent.click(screen.getByRole("button", { name: "ann" }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("common.keyboard-shortcuts") }));
    fireEvent.click(screen.getByRole("button", { name: "ann" }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("common.settings") }));
    expect(raised).toEqual(["open-setting-panel-app-lock", "open-setting-panel-keyboard-shortcuts", "open-setting-panel"]);
    events.forEach((e) => window.removeEventListener(e, record));
  });

  it("unlocked, the English menu offers Lock Screen, which locks", async () => {
    const locked = vi.fn();
    const before = state.lock;
    state.lock = locked;
    await setInterfaceLanguage("en");
    try {
      show();
      fireEvent.click(screen.getByRole("button", { name: "ann" }));
      fireEvent.click(screen.getByRole("menuitem", { name: "Lock Screen" }));
      expect(locked).toHaveBeenCalledTimes(1);
    } finally {
      state.lock = before;
      await setInterfaceLanguage("zh-Hans");
    }
  });

  it("checks for updates through the update's own manual check, which shows its outcome", async () => {
    const update = { pending: false, manualCheck: vi.fn(async () => {}) };
    show({ update });
    fireEvent.click(screen.getByRole("button", { name: "ann" }));
    await act(async () => fireEvent.click(screen.getByRole("menuitem", { name: t("common.check-update") })));
    expect(update.manualCheck).toHaveBeenCalledTimes(1);
    expect(currentToasts()).toEqual([]);
  });
});

describe("lower area", () => {
  it("gives the to-do page its slot in place of the tag list", () => {
    show({}, "/todo", <TodoPage />);
    expect(document.querySelector(".sidebar-todo-slot")).not.toBeNull();
    expect(document.querySelector(".tag-list")).toBeNull();
  });

  it("the tag list is read-only in the explore context", () => {
    show({ explorerContext: "explore" }, "/explore");
    fireEvent.contextMenu(screen.getByRole("button", { name: "work" }));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("a composition with an empty subtitle shows untitled and goes back to the desk", () => {
    show({ desk: { memo: "abc", text: "Title\n" } }, "/?hl=x&filter=a");
    const entry = screen.getByRole("button", { name: new RegExp(t("compose.untitled")) });
    fireEvent.click(entry);
    const q = new URLSearchParams(where.split("?")[1]);
    expect([q.get("memo"), q.get("desk"), q.get("hl"), q.get("filter")]).toEqual(["abc", "1", null, "a"]);
    expect(screen.queryByRole("button", { name: new RegExp(t("compose.untitled")) })).toBeNull();
  });
});

describe("section link menu inside the shell", () => {
  it("pops the native menu without the new-window entry and copies the public link", async () => {
    const shell = installFakeShell({
      answers: { "plugin:menu|new": 7, "plugin:menu|popup": "nav-link:copy-link", "plugin:resources|close": null },
    });
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    show();
    fireEvent.contextMenu(screen.getByRole("button", { name: t("insight.title") }));
    await waitFor(() => expect(writeText).toHaveBeenCalled());
    const menuCalls = shell.calls.filter((c) => /menu|resources/.test(c.cmd));
    expect(menuCalls.map((c) => c.cmd)).toEqual(["plugin:menu|new", "plugin:menu|popup", "plugin:resources|close"]);
    expect(menuCalls[0].args).toEqual({ items: [{ id: "nav-link:copy-link", text: t("navigation.copy-link"), enabled: true }] });
    expect(String(writeText.mock.calls[0])).toMatch(/\/insight$/);
    shell.remove();
  });
});
