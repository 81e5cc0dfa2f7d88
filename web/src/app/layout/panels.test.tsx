// @vitest-environment jsdom
// What the signed-in shell opens over any page, against the service double: the notifications
// panel, the quick-memo dialog started from the default template, and the what's-new toast.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { useState } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import "../../notes/editor/layout-stubs.test-support";
import { alice, renderSignedIn, sendNotification, signedInService } from "../../settings/testing/signed-in";

const service = signedInService();
const root = { username: "root", password: "root-test-password" };

const titles = () => [...document.querySelectorAll(".setting-inbox-item strong")].map((e) => e.textContent);

describe("the notifications panel", () => {
  beforeEach(async () => {
    await service.seed({ users: [{ ...root, role: "ADMIN" }] });
    await sendNotification(service, root, { title: "Maintenance", content: "Tonight at ten." });
    await sendNotification(service, root, { title: "New release", content: "Version 2 is out." });
  });

  it("opens on all, counts the unread, filters them, marks all read and stays open on Escape", async () => {
    const { NotificationsPanelHost } = await import("./NotificationsPanel");
    const onClose = vi.fn();
    await renderSignedIn(
      <MemoryRouter>
        <NotificationsPanelHost open onClose={onClose} />
      </MemoryRouter>,
    );
    const panel = await screen.findByRole("dialog", { name: "Message Center" });
    expect(within(panel).getByRole("tab", { name: "All" }).getAttribute("aria-selected")).toBe("true");
    await waitFor(() => expect(titles()).toEqual(["New release", "Maintenance"]));
    expect(await within(panel).findByRole("tab", { name: "Unread (2)" })).toBeTruthy();

    fireEvent.click(within(screen.getByText("New release").closest("li")!).getByRole("button", { name: "Mark as read" }));
    fireEvent.click(await within(panel).findByRole("tab", { name: "Unread (1)" }));
    await waitFor(() => expect(titles()).toEqual(["Maintenance"]));

    fireEvent.click(within(panel).getByRole("button", { name: "Mark all as read" }));
    await waitFor(() => expect(titles()).toEqual([]));
    expect(await within(panel).findByRole("tab", { name: "Unread (0)" })).toBeTruthy();
    expect((within(panel).getByRole("button", { name: "Mark all as read" }) as HTMLButtonElement).disabled).toBe(true);

    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.mouseDown(document.querySelector(".kit-backdrop")!);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(within(panel).getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("reads the notifications again when it opens, though another part of the page read them just before", async () => {
    const { NotificationsPanelHost } = await import("./NotificationsPanel");
    const { useNotifications } = await import("../../frame/session");
    function Page() {
      const [open, setOpen] = useState(false);
      const count = useNotifications().data?.length;
      return (
        <MemoryRouter>
          <output>{count === undefined ? "loading" : `${count} read`}</output>
          <button onClick={() => setOpen(true)}>open</button>
          <NotificationsPanelHost open={open} onClose={() => setOpen(false)} />
        </MemoryRouter>
      );
    }
    await renderSignedIn(<Page />);
    await screen.findByText("2 read");
    await sendNotification(service, root, { title: "Late news", content: "Sent after the first read." });
    fireEvent.click(screen.getByRole("button", { name: "open" }));
    await waitFor(() => expect(titles()).toEqual(["Late news", "New release", "Maintenance"]));
  });
});

describe("the quick-memo dialog", () => {
  async function setDefaultTemplate(content: string) {
    const { templateServiceClient } = await import("../../frame/service/session/clients");
    const template = await templateServiceClient.upsertTemplate({
      parent: alice.name,
      template: { title: "Daily", content },
      templateId: "daily",
      expectedRevision: 0n,
    });
    await templateServiceClient.updateTemplateSettings({
      parent: alice.name,
      settings: { defaultFor: { scenario: "new", templateId: "daily" } },
      expectedRevision: 1n,
    });
    return template;
  }

  async function openDialog(state: { seed?: string; voice?: boolean } = {}) {
    const { configureLocalMirror } = await import("../../notes/local");
    const { memoServiceCalls } = await import("../../notes/local/memo-service-client");
    const { memoServiceClient } = await import("../../frame/service/session/clients");
    configureLocalMirror({ service: memoServiceCalls(memoServiceClient) });
    const { QuickMemoDialog } = await import("./QuickMemoDialog");
    return renderSignedIn(
      <MemoryRouter>
        <QuickMemoDialog state={{ open: true, voice: false, ...state }} onClose={() => {}} />
      </MemoryRouter>,
    );
  }

  const editorText = () => document.querySelector('[data-testid="memo-composer"] [contenteditable="true"]')?.textContent;

  it("starts from the default template, and a memo saved from it names the template", async () => {
    await setDefaultTemplate("## Today\n- done:");
    await openDialog();
    await waitFor(() => expect(editorText()).toContain("- done:"));
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    const { memoServiceClient } = await import("../../frame/service/session/clients");
    await waitFor(async () => {
      const { rarid } = await memoServiceClient.listRarid({});
      expect(rarid.filter((m) => m.content?.includes("- done:")).map((m) => m.template?.id)).toEqual(["daily"]);
    });
  });

  it.each([
    ["a seed", { seed: "from the deep link" }, undefined, "from the deep link"],
    ["voice mode", { voice: true }, undefined, ""],
    ["a different draft", {}, "my own draft", "my own draft"],
  ])("leaves the template out given %s", async (_case, state, draft, shown) => {
    await setDefaultTemplate("## Today\n- done:");
    const { draftStore } = await import("../../notes/editor");
    if (draft) draftStore.save(draftStore.key(alice.name, "quick-memo-editor", undefined), draft, {});
    await openDialog(state);
    await waitFor(() => expect(editorText()).toBeDefined());
    await waitFor(() => expect(editorText()).toContain(shown));
    expect(editorText()).not.toContain("- done:");
  });
});

describe("the what's-new toast", () => {
  beforeEach(() => vi.useFakeTimers({ shouldAdvanceTime: true }));
  afterEach(() => vi.useRealTimers());

  async function start(version: string) {
    const { WhatsNew } = await import("./WhatsNew");
    await renderSignedIn(<WhatsNew version={version} />);
  }

  it("stays silent on a fresh installation and stores the version", async () => {
    await start("2.0.0");
    await act(async () => void vi.advanceTimersByTime(5000));
    expect(screen.queryByText(/Updated to/)).toBeNull();
    expect(localStorage.getItem("whats-new-seen-version")).toBe("2.0.0");
  });

  it("after an update shows the version 1.5 s in, stays until dismissed and opens the changelog", async () => {
    localStorage.setItem("whats-new-seen-version", "1.9.0");
    const { WhatsNew } = await import("./WhatsNew");
    let mount = () => {};
    function Later() {
      const [shown, setShown] = useState(false);
      mount = () => setShown(true);
      return shown ? <WhatsNew version="2.0.0" /> : null;
    }
    await renderSignedIn(<Later />);
    // From the toast's mount on only the test moves the clock: a slow machine's real time would count.
    vi.useRealTimers();
    vi.useFakeTimers();
    act(() => mount());
    await act(async () => void vi.advanceTimersByTime(1400));
    expect(screen.queryByText("Updated to v2.0.0")).toBeNull();
    await act(async () => void vi.advanceTimersByTime(100));
    expect(screen.getByText("Updated to v2.0.0")).toBeTruthy();
    expect(localStorage.getItem("whats-new-seen-version")).toBe("2.0.0");
    await act(async () => void vi.advanceTimersByTime(60_000));
    vi.useRealTimers();
    fireEvent.click(screen.getByRole("button", { name: "See what's new" }));
    expect(await screen.findByRole("dialog", { name: "Changelog" })).toBeTruthy();
  });
});
