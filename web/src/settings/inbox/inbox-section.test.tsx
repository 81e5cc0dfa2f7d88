// @vitest-environment jsdom
// The inbox section signed in to the service double over loopback: messages an administrator
// sent, their read state, and links that open outside the page.
import { cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { UserNotification_Status } from "../../frame/service/api";
import { renderSetting, renderSignedIn, sendNotification, signInAlice } from "../testing/signed-in";

const carol = { username: "carol", password: "carol-test-password" };
const root = { username: "root", password: "root-test-password", role: "ADMIN" };
let service: ServiceHandle;

const send = (title: string, content: string, link = "") => sendNotification(service, root, { title, content, link });

async function openInbox() {
  await renderSetting("inbox");
}

const unreadRows = () => document.querySelectorAll(".setting-inbox-item.is-unread");

beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset({ fixture: "empty" } as never);
  await service.seed({ users: [carol, root] });
  await signInAlice(service, carol);
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

it("an empty inbox says so, shows no unread and cannot mark all as read", async () => {
  await openInbox();
  expect(await screen.findByText("No notifications")).toBeTruthy();
  expect(screen.getByText("0 unread")).toBeTruthy();
  expect((screen.getByRole("button", { name: "Mark all as read" }) as HTMLButtonElement).disabled).toBe(true);
});

it("lists messages newest first with the unread count; the filters and mark-all-as-read follow the read state", async () => {
  await send("Maintenance", "Tonight at ten.");
  await send("New release", "Version 2 is out.");
  await openInbox();
  expect(await screen.findByText("2 unread")).toBeTruthy();
  const titles = () => [...document.querySelectorAll(".setting-inbox-item strong")].map((e) => e.textContent);
  await waitFor(() => expect(titles()).toEqual(["New release", "Maintenance"]));

  const first = screen.getByText("New release").closest("li")!;
  fireEvent.click(within(first as HTMLElement).getByRole("button", { name: "Mark as read" }));
  expect(await screen.findByText("1 unread")).toBeTruthy();
  fireEvent.click(screen.getByRole("tab", { name: "Unread" }));
  await waitFor(() => expect(titles()).toEqual(["Maintenance"]));
  fireEvent.click(screen.getByRole("tab", { name: "Archived" }));
  await waitFor(() => expect(titles()).toEqual(["New release"]));

  fireEvent.click(screen.getByRole("tab", { name: "All" }));
  fireEvent.click(screen.getByRole("button", { name: "Mark all as read" }));
  expect(await screen.findByText("0 unread")).toBeTruthy();
  expect(unreadRows()).toHaveLength(0);
});

it("delete removes one message for good", async () => {
  await send("Old news", "Nothing to see.");
  await openInbox();
  const row = (await screen.findByText("Old news")).closest("li")!;
  fireEvent.click(within(row as HTMLElement).getByRole("button", { name: "Delete" }));
  expect(await screen.findByText("No notifications")).toBeTruthy();
  cleanup();
  await openInbox();
  expect(await screen.findByText("No notifications")).toBeTruthy();
});

it("a link in a message opens through the opener, not in the page; the message turns read and the inbox panel closes", async () => {
  await send("Survey", "Tell us at https://example.com/survey?id=7. Thanks!");
  const opened = vi.spyOn(window, "open").mockReturnValue(null);
  const closed = vi.fn();
  window.addEventListener("close-inbox-panel", closed);
  await openInbox();
  const link = await screen.findByRole("link", { name: "https://example.com/survey?id=7" });
  const before = window.location.href;
  const click = new MouseEvent("click", { bubbles: true, cancelable: true });
  link.dispatchEvent(click);
  expect(click.defaultPrevented).toBe(true);
  expect(window.location.href).toBe(before);
  expect(opened).toHaveBeenCalledWith("https://example.com/survey?id=7", "_blank", "noopener,noreferrer");
  expect(closed).toHaveBeenCalledOnce();
  expect(await screen.findByText("0 unread")).toBeTruthy();
  window.removeEventListener("close-inbox-panel", closed);
});

it("review and writing reminders fold into groups; a group's action opens its page and marks the whole group read", async () => {
  await send("Review 1", "Three cards wait.", "/random-review");
  await send("Write", "Note down today.", "/");
  await send("Review 2", "Five cards wait.", "/random-review");
  await send("Elsewhere", "Inside the interface.", "/inbox");
  const composed = vi.fn();
  window.addEventListener("desktop-new-memo", composed);
  const { Setting } = await import("..");
  await renderSignedIn(
    <MemoryRouter initialEntries={["/setting?section=inbox"]}>
      <Routes>
        <Route path="/setting" element={<Setting />} />
        <Route path="/random-review" element={<p>review page</p>} />
      </Routes>
    </MemoryRouter>,
  );
  expect(await screen.findByText("4 unread")).toBeTruthy();
  const titles = () => [...document.querySelectorAll(".setting-inbox-item strong")].map((e) => e.textContent);
  await waitFor(() => expect(titles()).toEqual(["Elsewhere", "Review 2", "Write"]));
  const review = screen.getByText("Review 2").closest("li") as HTMLElement;
  expect(within(review).getByText("1 earlier")).toBeTruthy();
  expect(within(screen.getByText("Elsewhere").closest("li") as HTMLElement).getByRole("button", { name: "Open" })).toBeTruthy();

  fireEvent.click(within(screen.getByText("Write").closest("li") as HTMLElement).getByRole("button", { name: "Write a memo" }));
  expect(composed).toHaveBeenCalledOnce();
  expect(await screen.findByText("3 unread")).toBeTruthy();

  fireEvent.click(within(review).getByRole("button", { name: "Start review" }));
  expect(await screen.findByText("review page")).toBeTruthy();
  const { userServiceClient } = await import("../../frame/service/session/clients");
  await waitFor(async () => {
    const { notifications } = await userServiceClient.listUserNotifications({});
    expect(notifications.filter((n) => n.status === UserNotification_Status.UNREAD).map((n) => n.link)).toEqual(["/inbox"]);
  });
  window.removeEventListener("desktop-new-memo", composed);
});
