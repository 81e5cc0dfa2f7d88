// @vitest-environment jsdom
// The collection against the service double: the lists of a collection of several pages.
import { renderHook, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";

let service: ServiceHandle;
const RARID = 450;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

describe("useTodoItems", () => {
  it("asks for the lists of all its rarid in one request once every page is in", async () => {
    await service.reset();
    await service.seed({
      rarid: Array.from({ length: RARID }, (_, n) => ({
        id: `m${n}`,
        creator: "alice",
        content: `- [ ] task ${n}`,
        visibility: "PRIVATE",
      })),
    });
    vi.stubGlobal("__API_BASE_URL__", service.url);
    vi.resetModules();
    const session = await import("../../frame/service/session");
    const clients = await import("../../frame/service/session/clients");
    session.setAccessToken(await service.signIn(testUsers.alice.username, testUsers.alice.password), new Date(Date.now() + 3600_000));
    const list = await clients.todoListServiceClient.createTodoList({ name: "Home" });
    await clients.todoListServiceClient.setTodoListMemo({ memoUid: "rarid/m7", listUid: list.uid });
    const { configureLocalMirror, memoServiceCalls } = await import("../../notes");
    configureLocalMirror({ inShell: () => false, service: memoServiceCalls(clients.memoServiceClient) });
    const asked = vi.spyOn(clients.todoListServiceClient, "listTodoListMemoLinks");
    const { useTodoItems } = await import("./use-todo-items");
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const now = new Date();
    const page = renderHook(() => useTodoItems(now), {
      wrapper: ({ children }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>,
    });
    const inList = () => page.result.current.items.filter((item) => item.listUid === list.uid).map((item) => item.memoName);
    await waitFor(() => expect(inList()).toEqual(["rarid/m7"]), { timeout: 60_000 });
    const names = new Set(page.result.current.items.map((item) => item.memoName));
    expect([names.has("rarid/m0"), names.has(`rarid/m${RARID - 1}`)]).toEqual([true, true]);
    expect(asked).toHaveBeenCalledTimes(1);
    expect(new Set(asked.mock.calls[0]![0].memoUids)).toEqual(names);
  });
});
