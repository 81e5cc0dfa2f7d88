// @vitest-environment jsdom
// The task actions against the service double: what they write into rarid and transient tasks,
// edits made in another window between read and write, undo after a later edit, and a bulk
// action whose one memo cannot be written.
import { act, renderHook, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { addDays, formatLocalDate } from "../dates";

let service: ServiceHandle;
/** A wait long enough for the double's answers on a busy machine. */
const until = <T,>(check: () => T | Promise<T>) => waitFor(check, { timeout: 20_000 });
const { alice } = testUsers;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

async function openPage() {
  await service.reset({ fixture: "empty" });
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.resetModules();
  const session = await import("../../frame/service/session");
  const clients = await import("../../frame/service/session/clients");
  await service.seed({ users: [{ username: alice.username, password: alice.password }] });
  session.setAccessToken(await service.signIn(alice.username, alice.password), new Date(Date.now() + 3600_000));
  const notes = await import("../../notes");
  notes.configureLocalMirror({ inShell: () => false, service: notes.memoServiceCalls(clients.memoServiceClient) });
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
  const { useTodoItems } = await import("../collection/use-todo-items");
  const { useTaskActions } = await import("./use-task-actions");
  const toasts = await import("../../kit/toast-store");
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const now = new Date();
  now.setHours(0, 0, 0, 0);
  const page = renderHook(() => ({ collection: useTodoItems(now), actions: useTaskActions(now) }), {
    wrapper: ({ children }: { children: ReactNode }) => (
      <MemoryRouter>
        <QueryClientProvider client={client}>{children}</QueryClientProvider>
      </MemoryRouter>
    ),
  });
  const memoService = clients.memoServiceClient;
  return {
    page,
    clients,
    refetch: () => act(() => page.result.current.collection.retry()),
    item: (text: string) => page.result.current.collection.items.find((i) => i.text === text),
    content: async (name: string) => (await memoService.getMemo({ name })).content ?? "",
    setContent: (name: string, content: string) => memoService.updateMemo({ memo: { name, content }, updateMask: { paths: ["content"] } }),
    toastTexts: () => toasts.currentToasts().map((t) => t.text),
    runToast: (text: string) =>
      act(() =>
        toasts
          .currentToasts()
          .find((t) => t.text === text)!
          .action!.run(),
      ),
  };
}

async function seedMemo(id: string, content: string): Promise<string> {
  const { rarid } = await service.seed({ rarid: [{ id, creator: alice.username, content, visibility: "PRIVATE" }] });
  return rarid[0]!;
}

const today = () => formatLocalDate(new Date());

describe("task actions on memo tasks", () => {
  beforeEach(() => vi.unstubAllGlobals());

  it("completing writes ✅ today; a repeating task gets its next occurrence; delete and reschedule write their lines", async () => {
    const p = await openPage();
    const due = addDays(today(), 3);
    const name = await seedMemo("m1", `# Plan\n\n- [ ] call Ann\n- [ ] water plants 📅 ${due} 🔁 every week\n- [ ] book rooms`);
    p.refetch();
    await until(() => expect(p.item("book rooms")).toBeDefined());
    await act(() => p.page.result.current.actions.complete(p.item("call Ann")!, true));
    await until(async () => expect(await p.content(name)).toContain(`- [x] call Ann ✅ ${today()}`));
    await until(() => expect(p.item("call Ann")?.checked).toBe(true));

    act(() => p.page.result.current.actions.toggle!(p.item("water plants")!));
    await until(async () =>
      expect((await p.content(name)).split("\n").slice(3, 5)).toEqual([
        `- [x] water plants 📅 ${due} 🔁 every week ✅ ${today()}`,
        `- [ ] water plants 📅 ${addDays(due, 7)} 🔁 every week`,
      ]),
    );
    await until(() => expect(p.page.result.current.collection.items.filter((i) => i.text === "water plants")).toHaveLength(2));

    act(() => p.page.result.current.actions.defer!(p.item("book rooms")!));
    await until(async () => expect(await p.content(name)).toContain(`- [ ] book rooms 📅 ${addDays(formatLocalDate(new Date()), 7)}`));
    await until(() => expect(p.item("book rooms")?.due).toBeDefined());

    act(() => p.page.result.current.actions.remove!(p.item("book rooms")!));
    await until(async () => expect(await p.content(name)).not.toContain("book rooms"));
    expect(p.toastTexts()).toContain("Deleted “book rooms”");
  });

  it("an edit made in another window is kept and the action lands on the fresh text; undo keeps a later edit", async () => {
    const p = await openPage();
    const name = await seedMemo("m2", "- [ ] one\n- [ ] two");
    p.refetch();
    await until(() => expect(p.item("two")).toBeDefined());
    const stale = p.item("two")!;
    await p.setContent(name, "- [ ] one\n- [ ] two\n- [ ] three from elsewhere");
    await act(() => p.page.result.current.actions.remove!(stale));
    await until(async () => expect(await p.content(name)).toBe("- [ ] one\n- [ ] three from elsewhere"));

    await p.setContent(name, "- [ ] zero, later\n- [ ] one\n- [ ] three from elsewhere");
    await p.runToast("Deleted “two”");
    await until(async () => expect(await p.content(name)).toBe("- [ ] zero, later\n- [ ] one\n- [ ] two\n- [ ] three from elsewhere"));
  });

  it("refuses an action whose task was changed elsewhere and says so", async () => {
    const p = await openPage();
    const name = await seedMemo("m3", "- [ ] one");
    p.refetch();
    await until(() => expect(p.item("one")).toBeDefined());
    const stale = p.item("one")!;
    await p.setContent(name, "- [ ] one, renamed elsewhere");
    await act(() => p.page.result.current.actions.complete(stale, true));
    await until(() =>
      expect(p.toastTexts()).toContain("This task was changed elsewhere, so nothing was saved. Look at it again and retry."),
    );
    expect(await p.content(name)).toBe("- [ ] one, renamed elsewhere");
  });

  it("a bulk completion over three rarid whose last cannot be written leaves all three as they were", async () => {
    const p = await openPage();
    const names = [await seedMemo("b1", "- [ ] a1\n- [ ] a2"), await seedMemo("b2", "- [ ] b1"), await seedMemo("b3", "- [ ] c1")];
    p.refetch();
    await until(() => expect(p.item("c1")).toBeDefined());
    const chosen = ["a1", "a2", "b1", "c1"].map((t) => p.item(t)!);
    const { memoServiceClient } = p.clients;
    await memoServiceClient.deleteMemo({ name: names[2]! });
    const { writeMemoChanges } = await import("./memo-changes");
    const { bulkMemoChanges } = await import("./bulk");
    const notes = await import("../../notes");
    const store = {
      read: async (n: string) => (await notes.getMemoLocalFirst(n)).content ?? "",
      write: async (n: string, content: string) =>
        void (await memoServiceClient.updateMemo({ memo: { name: n, content }, updateMask: { paths: ["content"] } })),
    };
    const result = await writeMemoChanges(store, bulkMemoChanges(chosen, "complete", new Date()));
    expect(result.ok).toBe(false);
    expect(result.failedMemoNames).toEqual([names[2]]);
    expect([await p.content(names[0]!), await p.content(names[1]!)]).toEqual(["- [ ] a1\n- [ ] a2", "- [ ] b1"]);
  });
});

describe("task actions on transient tasks", () => {
  it("complete, reopen, reschedule and delete write the task's fields; undo of a delete brings it back open", async () => {
    const p = await openPage();
    const { todoServiceClient } = p.clients;
    await todoServiceClient.createTransientTask({ uid: "t-1", task: { uid: "t-1", title: "call the plumber", dueDate: today() } });
    p.refetch();
    await until(() => expect(p.item("call the plumber")).toBeDefined());
    const fields = async () =>
      (await todoServiceClient.listTransientTasks({ localDate: today() })).tasks.map((t) => [t.title, t.dueDate, t.completedOn]);

    await act(() => p.page.result.current.actions.complete(p.item("call the plumber")!, true));
    await until(async () => expect(await fields()).toEqual([["call the plumber", today(), today()]]));
    await until(() => expect(p.item("call the plumber")?.checked).toBe(true));
    await act(() => p.page.result.current.actions.complete(p.item("call the plumber")!, false));
    await until(async () => expect(await fields()).toEqual([["call the plumber", today(), ""]]));
    await until(() => expect(p.item("call the plumber")?.checked).toBe(false));

    act(() => p.page.result.current.actions.setDates(p.item("call the plumber")!, { due: "2031-05-01", start: "2031-04-01" }));
    await until(async () => expect(await fields()).toEqual([["call the plumber", "2031-05-01", ""]]));
    await until(() => expect(p.item("call the plumber")?.due).toBe("2031-05-01"));

    act(() => p.page.result.current.actions.remove!(p.item("call the plumber")!));
    await until(async () => expect(await fields()).toEqual([]));
    await p.runToast("Deleted “call the plumber”");
    await until(async () => expect(await fields()).toEqual([["call the plumber", "2031-05-01", ""]]));
  });
});

describe("moving a task to a list", () => {
  it("sets the memo's list link and writes no line; a transient task carries the list itself", async () => {
    const p = await openPage();
    const { todoListServiceClient, todoServiceClient } = p.clients;
    const list = await todoListServiceClient.createTodoList({ name: "Home", icon: "home", color: "teal" });
    const name = await seedMemo("l1", "- [ ] one\n- [ ] two\n- [ ] three");
    await todoServiceClient.createTransientTask({ uid: "t-9", task: { uid: "t-9", title: "loose" } });
    p.refetch();
    await until(() => expect(p.item("loose") && p.item("three")).toBeDefined());
    const { useSetTaskList } = await import("../lists/use-set-list");
    const move = renderHook(() => useSetTaskList([list], p.page.result.current.collection.items), {
      wrapper: ({ children }: { children: ReactNode }) => <QueryClientProvider client={new QueryClient()}>{children}</QueryClientProvider>,
    });
    await act(() => move.result.current(p.item("two")!, list.uid));
    expect(p.toastTexts()).toContain("Moved to “Home”. 3 tasks from this note moved with it.");
    const links = await todoListServiceClient.listTodoListMemoLinks({ memoUids: [name] });
    expect(links.links.map((l) => [l.memoUid, l.listUid])).toEqual([[name, list.uid]]);
    expect(await p.content(name)).toBe("- [ ] one\n- [ ] two\n- [ ] three");
    await act(() => move.result.current(p.item("loose")!, list.uid));
    const tasks = (await todoServiceClient.listTransientTasks({ localDate: today() })).tasks;
    expect(tasks.map((t) => [t.title, t.listUid])).toEqual([["loose", list.uid]]);
    await act(() => move.result.current(p.item("one")!, ""));
    expect(p.toastTexts()).toContain("Removed from the list, back to All lists");
  });
});
