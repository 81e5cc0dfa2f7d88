// @vitest-environment jsdom
// The reminders plugin's calls against a shell that rejects every command: each settles with its
// neutral answer and none rejects towards the caller.
import { afterEach, describe, expect, it, vi } from "vitest";
import * as reminders from "./reminders";

afterEach(() => delete window.shellBridge);

describe("reminders plugin calls", () => {
  it("settle with their neutral answers when every command fails", async () => {
    const invoke = vi.fn(() => Promise.reject(new Error("plugin: unavailable")));
    window.shellBridge = { invoke, metadata: { currentWindow: { label: "main" }, currentWebview: { windowLabel: "main", label: "main" } } };
    await expect(
      Promise.all([
        reminders.reminderCapabilities(),
        reminders.syncReminders([{ id: "a@1", taskKey: "a", reminder: "2026-03-05 10:00", title: "a", body: "To-do", atMs: 1 }]),
        reminders.cancelAllReminders(),
        reminders.reminderPermissionState(),
        reminders.requestReminderPermission(),
        reminders.openReminderSettings(),
        reminders.takePendingReminderEvents(),
      ]),
    ).resolves.toEqual([{}, null, null, "not_determined", "not_determined", null, { fired: [], tapped: [] }]);
    expect(invoke).toHaveBeenCalledTimes(7);
  });

  it("read a missing or malformed answer as the neutral one", async () => {
    window.shellBridge = {
      invoke: vi.fn(async (cmd: string) =>
        cmd.endsWith("take_pending_events") ? { fired: "x" } : cmd.endsWith("permission_state") ? 3 : null,
      ),
      metadata: { currentWindow: { label: "main" }, currentWebview: { windowLabel: "main", label: "main" } },
    };
    expect(await reminders.takePendingReminderEvents()).toEqual({ fired: [], tapped: [] });
    expect(await reminders.reminderPermissionState()).toBe("not_determined");
  });

  it("never throw without the shell", async () => {
    await expect(reminders.cancelAllReminders()).resolves.toBeNull();
    await expect(reminders.openReminderSettings()).resolves.toBeNull();
  });
});
