// @vitest-environment jsdom
// The signed-in sidebar gets the update card and the account menu's update check from the update
// provider: a found update shows the card, a failed manual check says why instead of "up to date".
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { currentToasts, dismissToast } from "../../kit/toast-store";
import type { UpdatePlugin } from "../../update/controller";
import { localUpdateStore } from "../../update/stored";
import { AppUpdateProvider } from "../../update";
import { Sidebar } from "./Sidebar";

vi.mock("../../frame/session", () => ({ useCurrentUser: () => undefined, useUserStats: () => ({ data: undefined }) }));
vi.mock("../../sidebar", () => ({
  DesktopSidebar: (props: { updateCard?: ReactNode; update?: { manualCheck(): Promise<void> } }) => (
    <aside>
      {props.updateCard}
      {props.update && <button onClick={() => void props.update!.manualCheck()}>check for updates</button>}
    </aside>
  ),
}));

beforeAll(() => setInterfaceLanguage("en"));
afterEach(() => {
  cleanup();
  localStorage.clear();
  for (const x of currentToasts()) dismissToast(x.id);
});

const found = { rid: 7, currentVersion: "1.7.6", version: "1.8.0", date: "2026-03-01T08:00:00Z", body: "Faster sync", rawJson: {} };

function show(check: UpdatePlugin["check"]) {
  const plugin: UpdatePlugin = { check, download: async () => 9, install: async () => null, restart: async () => null };
  const state = {
    collapsed: false,
    width: 240,
    animating: false,
    toggle() {},
    setWidth() {},
    setCollapsed() {},
    collapseForRoom() {},
    restoreRoom() {},
  };
  render(
    <MemoryRouter>
      <AppUpdateProvider deps={{ channel: "shell-updater", plugin, store: localUpdateStore, now: () => Date.now() }}>
        <Sidebar state={state as never} />
      </AppUpdateProvider>
    </MemoryRouter>,
  );
}

it("shows the update card once a check finds an update", async () => {
  show(async () => found);
  expect(screen.queryByText("Update available")).toBeNull();
  await act(async () => void fireEvent.click(screen.getByRole("button", { name: "check for updates" })));
  expect(await screen.findByText("Update available")).toBeTruthy();
});

it("a failed manual check shows why, never that this is the latest version", async () => {
  let fail = false;
  show(async () => {
    if (fail) throw new Error("network unreachable");
    return null;
  });
  await act(async () => {});
  fail = true;
  await act(async () => void fireEvent.click(screen.getByRole("button", { name: "check for updates" })));
  const texts = currentToasts().map((x) => x.text);
  expect(texts).toContain("Network unavailable, try again later.");
  expect(texts).not.toContain("You're on the latest version");
});

it("a manual check that finds nothing says so", async () => {
  show(async () => null);
  await act(async () => {});
  await act(async () => void fireEvent.click(screen.getByRole("button", { name: "check for updates" })));
  expect(currentToasts().map((x) => x.text)).toContain("You're on the latest version");
});
