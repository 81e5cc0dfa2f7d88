// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider, useParams } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { readSidebarWidth, SIDEBAR_WIDTH_KEY } from "./sidebar-width";
import { useSidebarState } from "./useSidebarState";

vi.mock("../../notes/sync", () => ({ scheduleSync: vi.fn() }));
vi.mock("../../components/AppLock", () => ({ AppLockOverlay: () => null }));
vi.mock("../../contexts/AppLockContext", () => ({ DESKTOP_LOCK_SCREEN: "desktop-lock-screen", useCanLock: () => true }));
vi.mock("../../frame/session", () => ({ useAuth: () => ({}), useCurrentUser: () => undefined }));
vi.mock("../../settings", () => ({
  NEWEST_CHANGELOG_VERSION: undefined,
  SettingsPanel: (p: { initialSection: string; anchor?: string }) => (
    <p data-testid="settings">
      {p.initialSection} {p.anchor}
    </p>
  ),
}));
vi.mock("./Sidebar", () => ({ Sidebar: () => <aside /> }));
vi.mock("../../notes/templates", () => ({ useDefaultTemplate: () => undefined }));

import { MemoFilterProvider } from "../../notes/screens/MemoFilterProvider";
import { RootLayout } from "./RootLayout";

let shell: FakeShell | undefined;
beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  shell?.remove();
  shell = undefined;
});

describe("the sidebar width", () => {
  it.each([
    ["50", 160],
    ["1000", 420],
    ["abc", 220],
    ["", 220],
    ["301.6", 302],
  ])("a stored %j reads as %d", (stored, width) => {
    localStorage.setItem(SIDEBAR_WIDTH_KEY, stored);
    expect(readSidebarWidth()).toBe(width);
  });

  it("is clamped and stored when set", () => {
    const { result } = renderHook(useSidebarState);
    act(() => result.current.setWidth(10));
    expect(result.current.width).toBe(160);
    expect(localStorage.getItem(SIDEBAR_WIDTH_KEY)).toBe("160");
  });
});

describe("the room a page asks for", () => {
  it("is given back as the user had the sidebar", () => {
    const { result } = renderHook(useSidebarState);
    act(() => result.current.collapseForRoom());
    expect(result.current.collapsed).toBe(true);
    act(() => result.current.restoreRoom());
    expect(result.current.collapsed).toBe(false);
  });

  it("is not taken back over a user's toggle in between", () => {
    const { result } = renderHook(useSidebarState);
    act(() => result.current.collapseForRoom());
    act(() => result.current.toggle());
    act(() => result.current.toggle());
    expect(result.current.collapsed).toBe(true);
    act(() => result.current.restoreRoom());
    expect(result.current.collapsed).toBe(true);
  });

  it("leaves a sidebar the user collapsed collapsed", () => {
    const { result } = renderHook(useSidebarState);
    act(() => result.current.toggle());
    act(() => result.current.collapseForRoom());
    act(() => result.current.restoreRoom());
    expect(result.current.collapsed).toBe(true);
  });
});

function MemoPage() {
  return <p data-testid="memo">{useParams().uid}</p>;
}

function mountShell() {
  const router = createMemoryRouter(
    [
      {
        path: "/",
        element: (
          <MemoFilterProvider>
            <RootLayout />
          </MemoFilterProvider>
        ),
        children: [
          { index: true, element: <p>home</p> },
          { path: "rarid/:uid", element: <MemoPage /> },
          { path: "todo", element: <p>todo</p> },
        ],
      },
    ],
    { initialEntries: ["/"] },
  );
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const view = render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { router, view };
}

describe("the shell's events", () => {
  beforeEach(() => {
    shell = installFakeShell({ answers: { app_ready: null } });
  });

  it("open the memo of an id with a slash in it, and the to-do page", async () => {
    const { router, view } = mountShell();
    await vi.waitFor(() => expect(view.getByText("home")).toBeTruthy());
    await act(async () => shell!.deliver("open-memo", "a/b"));
    await vi.waitFor(() => expect(view.getByTestId("memo").textContent).toBe("a/b"));
    expect(router.state.location.pathname).toBe("/rarid/a%2Fb");
    await act(async () => shell!.deliver("open-todo"));
    expect(router.state.location.pathname).toBe("/todo");
  });

  it("ignore an empty memo id", async () => {
    const { router } = mountShell();
    await act(async () => {});
    await act(async () => shell!.deliver("open-memo", ""));
    expect(router.state.location.pathname).toBe("/");
  });

  it("are no longer heard once the shell is gone", async () => {
    const { router, view } = mountShell();
    await act(async () => {});
    view.unmount();
    await act(async () => shell!.deliver("open-todo"));
    expect(router.state.location.pathname).toBe("/");
  });
});

describe("the layout's root variables", () => {
  it("follow the sidebar and go with the shell", async () => {
    localStorage.setItem(SIDEBAR_WIDTH_KEY, "300");
    const { view } = mountShell();
    const root = document.documentElement.style;
    expect(root.getPropertyValue("--desktop-sidebar-width")).toBe("300px");
    expect(root.getPropertyValue("--desktop-sidebar-expanded-width")).toBe("300px");
    await act(async () => window.dispatchEvent(new CustomEvent("set-sidebar-collapsed", { detail: true })));
    expect(root.getPropertyValue("--desktop-sidebar-width")).toBe("0px");
    expect(document.documentElement.hasAttribute("data-sidebar-animating")).toBe(true);
    view.unmount();
    expect(root.getPropertyValue("--desktop-sidebar-width")).toBe("");
    expect(document.documentElement.hasAttribute("data-sidebar-animating")).toBe(false);
  });
});

describe("the settings panel", () => {
  it("opens on the event's section and anchor, stays on Escape, and closes by its button", async () => {
    mountShell();
    await act(async () => window.dispatchEvent(new Event("open-setting-panel-app-lock")));
    expect(screen.getByTestId("settings").textContent).toBe("my-account app-lock");
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByTestId("settings")).not.toBeNull();
    fireEvent.click(document.querySelector(".kit-dialog-header button")!);
    expect(screen.queryByTestId("settings")).toBeNull();
  });

  it("opens on keyboard-shortcuts from its shortcut, but not while typing", async () => {
    mountShell();
    await act(async () => {});
    const input = document.body.appendChild(document.createElement("input"));
    input.focus();
    fireEvent.keyDown(input, { key: "?", code: "Slash", shiftKey: true });
    expect(screen.queryByTestId("settings")).toBeNull();
    input.remove();
    fireEvent.keyDown(document.body, { key: "?", code: "Slash", shiftKey: true });
    expect(screen.getByTestId("settings").textContent).toBe("keyboard-shortcuts ");
  });
});
