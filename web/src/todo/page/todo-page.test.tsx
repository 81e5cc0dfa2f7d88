// @vitest-environment jsdom
// The to-do page against the service double: a refused transient write, and the page's today.
import { act, renderHook, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { formatLocalDate } from "../dates";
import { useToday } from "./use-today";

let service: ServiceHandle;
const { alice } = testUsers;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

describe("to-do page", () => {
  beforeEach(async () => {
    await service.reset();
    vi.stubGlobal("__API_BASE_URL__", service.url);
    vi.resetModules();
  });

  it("a refused transient write puts the row back and says so", async () => {
    const session = await import("../../frame/service/session");
    const clients = await import("../../frame/service/session/clients");
    session.setAccessToken(await service.signIn(alice.username, alice.password), new Date(Date.now() + 3600_000));
    const today = formatLocalDate(new Date());
    await clients.todoServiceClient.createTransientTask({ uid: "t-1", task: { uid: "t-1", title: "call the plumber", dueDate: today } });
    const { configureLocalMirror, memoServiceCalls } = await import("../../notes");
    configureLocalMirror({ inShell: () => false, service: memoServiceCalls(clients.memoServiceClient) });
    await (await import("../../kit/i18n")).setInterfaceLanguage("en");
    const { useTodoItems } = await import("../collection/use-todo-items");
    const { useTaskActions } = await import("../actions/use-task-actions");
    const { MemoryRouter } = await import("react-router");
    const { currentToasts } = await import("../../kit/toast-store");
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const now = new Date();
    const page = renderHook(() => ({ collection: useTodoItems(now), toggle: useTaskActions(now).toggle! }), {
      wrapper: ({ children }) => (
        <MemoryRouter>
          <QueryClientProvider client={client}>{children}</QueryClientProvider>
        </MemoryRouter>
      ),
    });
    const row = () => page.result.current.collection.items.find((item) => item.transientId === "t-1");
    await waitFor(() => expect(row()?.checked).toBe(false), { timeout: 10_000 });
    await service.fail({ path: "/lumbrel.api.v1.TodoService/UpdateTransientTask", code: "unavailable" });
    act(() => page.result.current.toggle(row()!));
    await waitFor(() =>
      expect(currentToasts().map((toast) => toast.text)).toContain("Couldn't save that. Check your connection and try again."),
    );
    await waitFor(() => expect(row()?.checked).toBe(false));
    const tasks = (await clients.todoServiceClient.listTransientTasks({ localDate: today })).tasks;
    expect(tasks.map((t) => [t.title, t.completedOn])).toEqual([["call the plumber", ""]]);
  });
});

describe("today", () => {
  it("is computed again on focus and replaced only when the date changed", () => {
    let time = new Date(2026, 11, 31, 23, 0);
    const clock = () => time;
    let renders = 0;
    const hook = renderHook(() => {
      renders += 1;
      return useToday(clock);
    });
    const first = hook.result.current;
    expect(formatLocalDate(first)).toBe("2026-12-31");
    time = new Date(2026, 11, 31, 23, 59);
    const before = renders;
    act(() => void window.dispatchEvent(new Event("focus")));
    expect([hook.result.current, renders]).toEqual([first, before]);
    time = new Date(2027, 0, 1, 0, 1);
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(formatLocalDate(hook.result.current)).toBe("2027-01-01");
    expect(hook.result.current.getHours()).toBe(0);
  });
});
