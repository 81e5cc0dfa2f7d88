// @vitest-environment jsdom
// New tasks against the service double: the capture bar's line stored as a transient task with the
// page's default day, a refused store, a slow one, and "Undo" on "Saved to".
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { addDays, formatLocalDate } from "../dates";

let service: ServiceHandle;
const { alice } = testUsers;
const until = <T,>(check: () => T | Promise<T>) => waitFor(check, { timeout: 20_000 });
const CREATE = "/lumbrel.api.v1.TodoService/CreateTransientTask";

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
afterEach(cleanup);

async function signedIn() {
  await service.reset({ fixture: "empty" });
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.resetModules();
  const session = await import("../../frame/service/session");
  const clients = await import("../../frame/service/session/clients");
  await service.seed({ users: [{ username: alice.username, password: alice.password }] });
  session.setAccessToken(await service.signIn(alice.username, alice.password), new Date(Date.now() + 3600_000));
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
  const toasts = await import("../../kit/toast-store");
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrap = (node: React.ReactNode) => render(<QueryClientProvider client={client}>{node}</QueryClientProvider>);
  return {
    wrap,
    tasks: async () => (await clients.todoServiceClient.listTransientTasks({ localDate: formatLocalDate(new Date()) })).tasks,
    stored: async () =>
      (await clients.todoServiceClient.listTransientTasks({ localDate: formatLocalDate(new Date()) })).tasks.map((t) => ({
        title: t.title,
        plannedDate: t.plannedDate,
        reminder: t.reminder,
        priority: t.priority,
        listUid: t.listUid,
      })),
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

async function openCaptureBar(defaultDay: string | undefined) {
  const page = await signedIn();
  const { PageCaptureBar } = await import("./PageCaptureBar");
  const { useSaveNewTask } = await import("./save-new-task");
  function Bar() {
    return <PageCaptureBar now={new Date(2026, 4, 18)} defaultDay={defaultDay} saveNewTask={useSaveNewTask()} />;
  }
  page.wrap(<Bar />);
  const input = screen.getByRole("textbox") as HTMLInputElement;
  return {
    ...page,
    input,
    send: async (text: string) => {
      fireEvent.change(input, { target: { value: text } });
      await act(async () => void fireEvent.submit(input.form!));
    },
  };
}

describe("quick capture", () => {
  beforeEach(() => vi.unstubAllGlobals());

  it("stores a line without a date planned for the selected day, and one with a time as the parser reads it", async () => {
    const bar = await openCaptureBar("2026-05-20");
    await bar.send("buy milk !高");
    await until(() => expect(bar.input.value).toBe(""));
    await bar.send("9点 call Ann");
    await until(() => expect(bar.input.value).toBe(""));
    expect(await bar.stored()).toEqual(
      expect.arrayContaining([
        { title: "buy milk", plannedDate: "2026-05-20", reminder: "", priority: "high", listUid: "" },
        { title: "call Ann", plannedDate: "2026-05-18", reminder: "2026-05-18 09:00", priority: "", listUid: "" },
      ]),
    );
    expect(bar.toastTexts()).toContain("Saved to “Transient task”");
  });

  it("a refused store keeps the line and says so; the next try stores it once", async () => {
    const bar = await openCaptureBar(undefined);
    await service.fail({ path: CREATE, code: "unavailable" });
    await bar.send("pay rent");
    await until(() => expect(bar.toastTexts()).toContain("Couldn't save that. Check your connection and try again."));
    expect(bar.input.value).toBe("pay rent");
    expect(await bar.stored()).toEqual([]);
    await act(async () => void fireEvent.submit(bar.input.form!));
    await until(() => expect(bar.input.value).toBe(""));
    expect((await bar.stored()).map((t) => t.title)).toEqual(["pay rent"]);
  });

  it("a slow store is sent once however often Enter is pressed; Undo removes the task", async () => {
    const bar = await openCaptureBar(undefined);
    await service.fail({ path: CREATE, delayMs: 1500 });
    await bar.send("water plants");
    for (let i = 0; i < 3; i++) await act(async () => void fireEvent.submit(bar.input.form!));
    await until(() => expect(bar.input.value).toBe(""));
    expect((await bar.stored()).map((t) => t.title)).toEqual(["water plants"]);
    await bar.runToast("Saved to “Transient task”");
    await until(async () => expect(await bar.stored()).toEqual([]));
  });
});

describe("the composer's new task", () => {
  beforeEach(() => vi.unstubAllGlobals());

  it("stores the chosen reminder preset in the field the reminder schedule reads", async () => {
    const page = await signedIn();
    const { PageComposer, OPEN_TODO_COMPOSER } = await import("./PageComposer");
    const { useSaveNewTask } = await import("./save-new-task");
    const { transientToItem } = await import("../collection/transient");
    function Composer() {
      return <PageComposer day={null} saveNewTask={useSaveNewTask()} />;
    }
    page.wrap(<Composer />);
    act(() => void window.dispatchEvent(new Event(OPEN_TODO_COMPOSER)));
    fireEvent.change(screen.getByRole("textbox", { name: "Write a to-do" }), { target: { value: "明天下午3点 交报告" } });
    fireEvent.click(screen.getByRole("button", { name: "Reminder" }));
    fireEvent.click(screen.getByRole("radio", { name: "1 hour before" }));
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Add to-do" })));
    await until(() => expect(screen.queryByRole("dialog")).toBeNull());
    const tomorrow = addDays(formatLocalDate(new Date()), 1);
    const [task] = await page.tasks();
    expect(transientToItem(task!)).toMatchObject({ text: "交报告", scheduled: tomorrow, reminder: `${tomorrow} 08:00` });
  });
});
