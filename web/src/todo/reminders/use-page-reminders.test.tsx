// @vitest-environment jsdom
// The to-do page's reminders against a shell double that answers as the desktop plugin does, as a
// phone that refused the permission, or by rejecting every command.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { setInterfaceLanguage } from "../../kit/i18n";
import type { TodoItem } from "../todo-items";
import { usePageReminders, type PageReminderInput } from "./use-page-reminders";
import { presetReminder, REMINDER_PRESETS } from "./presets/presets";
import { useReminderAccess } from "./use-reminder-access";

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();
const NOW = local(2026, 3, 5, 9, 0);
const task = (text: string, fields: Partial<TodoItem> = {}): TodoItem => ({
  text,
  checked: false,
  taskIndex: 0,
  memoName: "rarid/m1",
  memoUid: "m1",
  sourceContent: `- [ ] ${text}`,
  ...fields,
});

const PLUGIN = "plugin:quilvane-reminders|";
let fake: FakeShell | undefined;
/** A shell answering the plugin's commands from `answers`; any other command is rejected. */
const shell = (answers: Record<string, unknown>) =>
  (fake = installFakeShell({ answers: Object.fromEntries(Object.entries(answers).map(([name, answer]) => [PLUGIN + name, answer])) }));
const desktop = (events: { fired?: unknown[]; tapped?: unknown[] } = {}) => {
  let pending = { fired: events.fired ?? [], tapped: events.tapped ?? [] };
  shell({
    capabilities: { platform: "linux", supportsSystemNotifications: true, canScheduleExact: true },
    permission_state: "granted",
    sync_reminders: null,
    cancel_all: null,
    take_pending_events: () => {
      const answer = pending;
      pending = { fired: [], tapped: [] };
      return answer;
    },
  });
};
const named = (name: string) => (fake?.calls ?? []).filter((call) => call.cmd === PLUGIN + name);

type Props = Pick<PageReminderInput, "items"> & Partial<PageReminderInput>;
const actions = { complete: vi.fn(), writeContent: vi.fn(), patchTransient: vi.fn(), openDetail: vi.fn() };
function Page(props: Props) {
  const { card } = usePageReminders({
    access: useReminderAccess(),
    loading: false,
    isError: false,
    lists: [],
    ...actions,
    now: () => NOW,
    ...props,
  });
  return <>{card}</>;
}
function mount(props: Props) {
  const view = render(<Page {...props} />, { wrapper: ({ children }) => <MemoryRouter>{children}</MemoryRouter> });
  return { ...view, update: (next: Props) => view.rerender(<Page {...next} />) };
}

beforeAll(() => setInterfaceLanguage("en"));
beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  Object.values(actions).forEach((fn) => fn.mockReset());
});
afterEach(() => fake?.remove());

describe("hand-over to the desktop plugin", () => {
  it("sends the schedule once per change of its reminders and cancels all when none is left", async () => {
    desktop();
    const item = task("call Ann", { reminder: "2026-03-05 10:00" });
    const view = mount({ items: [item] });
    await waitFor(() => expect(named("sync_reminders")).toHaveLength(1));
    expect(named("sync_reminders")[0]!.args).toEqual({
      requests: [
        {
          id: "rarid/m1:0@2026-03-05 10:00",
          taskKey: "rarid/m1:0",
          reminder: "2026-03-05 10:00",
          title: "call Ann",
          body: "To-do",
          atMs: local(2026, 3, 5, 10),
        },
      ],
    });
    expect(named("request_permission")).toHaveLength(0);

    view.update({ items: [{ ...item, text: "call Ann back" }] });
    view.update({ items: [{ ...item, text: "call Ann back" }], loading: true });
    view.update({ items: [{ ...item, reminder: "2026-03-05 11:00" }] });
    await waitFor(() => expect(named("sync_reminders")).toHaveLength(2));
    view.update({ items: [{ ...item, checked: true }] });
    view.update({ items: [] });
    await waitFor(() => expect(named("cancel_all")).toHaveLength(1));
    await act(async () => {});
    expect(named("sync_reminders")).toHaveLength(2);
    expect(named("cancel_all")).toHaveLength(1);
  });

  it("a new transient task with a reminder preset changes the schedule and goes out once", async () => {
    desktop();
    const first = task("call Ann", { reminder: "2026-03-05 10:00" });
    const view = mount({ items: [first] });
    await waitFor(() => expect(named("sync_reminders")).toHaveLength(1));
    const reminder = presetReminder(
      new Date(local(2026, 3, 5, 16)),
      REMINDER_PRESETS.find((p) => p.id === "before-30m")!,
    );
    const added = task("meet Bo", {
      memoName: "",
      memoUid: "",
      taskIndex: -1,
      sourceContent: "",
      transientId: "t1",
      due: "2026-03-05 16:00",
      reminder,
    });
    view.update({ items: [first, added] });
    await waitFor(() => expect(named("sync_reminders")).toHaveLength(2));
    const requests = (named("sync_reminders")[1]!.args as { requests: { title: string; atMs: number }[] }).requests;
    expect(requests.map((r) => [r.title, r.atMs])).toEqual([
      ["call Ann", local(2026, 3, 5, 10)],
      ["meet Bo", local(2026, 3, 5, 15, 30)],
    ]);
    view.update({ items: [first, added] });
    await act(async () => {});
    expect(named("sync_reminders")).toHaveLength(2);
  });

  it("nothing goes out while the tasks load or failed to load", async () => {
    desktop();
    const view = mount({ items: [], loading: true });
    await waitFor(() => expect(named("permission_state")).toHaveLength(1));
    view.update({ items: [], isError: true });
    await act(async () => {});
    expect(named("cancel_all")).toHaveLength(0);
    view.update({ items: [] });
    await waitFor(() => expect(named("cancel_all")).toHaveLength(1));
  });

  it("a refused permission hands nothing over and asks nothing, but an empty list still cancels", async () => {
    shell({ capabilities: { supportsSystemNotifications: true }, permission_state: "denied", cancel_all: null });
    const view = mount({ items: [task("x", { reminder: "2026-03-05 10:00" })] });
    await waitFor(() => expect(named("permission_state")).toHaveLength(1));
    await act(async () => {});
    view.update({ items: [] });
    await waitFor(() => expect(named("cancel_all")).toHaveLength(1));
    expect([...named("sync_reminders"), ...named("request_permission")]).toEqual([]);
  });

  it("an undecided permission is asked for once per device", async () => {
    shell({
      capabilities: () => ({ supportsSystemNotifications: true }),
      permission_state: () => "not_determined",
      request_permission: () => "granted",
    });
    const first = mount({ items: [task("x", { reminder: "2026-03-05 10:00" })] });
    await waitFor(() => expect(named("sync_reminders")).toHaveLength(1));
    expect(localStorage.getItem("quilvane.todo.reminder-permission-asked.v1")).toBe("1");
    first.unmount();
    fake!.calls.length = 0;
    mount({ items: [task("x", { reminder: "2026-03-05 10:00" })] });
    await waitFor(() => expect(named("permission_state").length).toBeGreaterThanOrEqual(2));
    await act(async () => {});
    expect(named("request_permission")).toHaveLength(0);
    expect(named("sync_reminders")).toHaveLength(0);
  });
});

describe("events and cards", () => {
  it("a fired event shows its task's card once; a tapped one opens its task's detail", async () => {
    const a = task("water the plants", { taskIndex: 0, reminder: "2026-03-05 10:00" });
    const b = task("call Ann", { taskIndex: 1, reminder: "2026-03-05 11:00" });
    const event = (item: TodoItem) => ({ id: "x", taskKey: `rarid/m1:${item.taskIndex}`, reminder: item.reminder });
    desktop({ fired: [event(a), event(a), { id: "y", taskKey: "rarid/gone:0", reminder: "" }], tapped: [event(a), event(b)] });
    mount({ items: [a, b] });
    const card = await screen.findByRole("dialog", { name: "To-do reminder" });
    expect(card.textContent).toContain("water the plants");
    expect(card.textContent).toContain("3/5/2026 10:00");
    await waitFor(() => expect(actions.openDetail).toHaveBeenCalledWith(b));
    expect(actions.openDetail).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("with every plugin command failing the page's own check shows the card, and Complete and Remind me later act on the task", async () => {
    shell({});
    const due = task("stretch", { reminder: "2026-03-05 08:58", sourceContent: "- [ ] stretch ⏰ 2026-03-05 08:58" });
    const view = mount({ items: [due, task("later", { taskIndex: 1, reminder: "2026-03-05 12:00" })] });
    await screen.findByRole("dialog", { name: "To-do reminder" });
    expect(document.activeElement?.textContent).toBe("Complete");
    fireEvent.click(screen.getByRole("button", { name: "Complete" }));
    expect(actions.complete).toHaveBeenCalledWith(due, true);
    expect(screen.queryByRole("dialog")).toBeNull();

    view.unmount();
    const transient = task("stretch", { transientId: "t1", reminder: "2026-03-05 08:58" });
    mount({ items: [due, transient] });
    await screen.findByRole("dialog");
    fireEvent.click(screen.getByRole("button", { name: "Remind me later" }));
    expect(actions.writeContent).toHaveBeenCalledWith(due, "- [ ] stretch ⏰ 2026-03-05 09:08");
    await screen.findByRole("dialog");
    fireEvent.click(screen.getByRole("button", { name: "Remind me later" }));
    expect(actions.patchTransient).toHaveBeenCalledWith(transient, { reminder: "2026-03-05 09:08" });
    expect(named("capabilities").length).toBeGreaterThan(0);
    expect(named("sync_reminders")).toHaveLength(0);
  });

  it("a tapped reminder handed over by another page opens its detail once the tasks have loaded", async () => {
    shell({});
    sessionStorage.setItem("quilvane.todo.reminder-tap.v1", "rarid/m1:0");
    const item = task("read");
    const view = mount({ items: [], loading: true });
    await act(async () => {});
    expect(actions.openDetail).not.toHaveBeenCalled();
    view.update({ items: [item] });
    await waitFor(() => expect(actions.openDetail).toHaveBeenCalledWith(item));
    expect(sessionStorage.getItem("quilvane.todo.reminder-tap.v1")).toBeNull();
  });
});
