// @vitest-environment jsdom
// The wide to-do page as the user works it, against the in-process mirror and the service double:
// what the detail pane writes when a task is ticked or skipped right after an edit, where a task
// typed into a list lands, the reminder card's completion, and panes that follow the task.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { existsSync } from "node:fs";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { addDays, formatLocalDate } from "../dates";

let service: ServiceHandle;
const { alice } = testUsers;
const until = <T,>(check: () => T | Promise<T>) => waitFor(check, { timeout: 30_000 });
const today = () => formatLocalDate(new Date());
const EMPTY_PANE = "List, time and reminders will show here";

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** A wide window: the page's breakpoints hold, no touch. */
const wideWindow = (query: string) => ({
  media: query,
  matches: /min-width|min-height/.test(query) && !/max-width|coarse|hover: none/.test(query),
  addEventListener() {},
  removeEventListener() {},
});

interface Seed {
  rarid?: { id: string; content: string }[];
  transient?: { uid: string; title: string }[];
}

/** The page on "/todo", or on the filter `filter` gives (with the uid of the list named `list`, made first). */
async function openTodoPage(seed: Seed, list?: string, filter = (uid: string) => `list:${uid}`) {
  await service.reset({ fixture: "empty" });
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.stubGlobal("matchMedia", wideWindow);
  // The list draws the rows its scroll area has room for: a window's worth.
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(900);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  vi.resetModules();
  localStorage.clear();
  const session = await import("../../frame/service/session");
  const clients = await import("../../frame/service/session/clients");
  await service.seed({
    users: [{ username: alice.username, password: alice.password }],
    rarid: (seed.rarid ?? []).map((m) => ({ ...m, creator: alice.username, visibility: "PRIVATE" })),
  });
  session.setAccessToken(await service.signIn(alice.username, alice.password), new Date(Date.now() + 3600_000));
  for (const task of seed.transient ?? []) await clients.todoServiceClient.createTransientTask({ uid: task.uid, task });
  const created = list ? await clients.todoListServiceClient.createTodoList({ name: list, icon: "home", color: "teal" }) : undefined;
  const notes = await import("../../notes");
  notes.configureLocalMirror({ inShell: () => false, service: notes.memoServiceCalls(clients.memoServiceClient) });
  await (await import("../../kit/i18n")).setInterfaceLanguage("en");
  const { TodoPage } = await import("./TodoPage");
  const { MemoryRouter } = await import("react-router");
  const toasts = await import("../../kit/toast-store");
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const path = created ? `/todo?filter=${encodeURIComponent(filter(created.uid))}` : "/todo";
  render(
    <MemoryRouter initialEntries={[path]}>
      <QueryClientProvider client={client}>
        <TodoPage />
      </QueryClientProvider>
    </MemoryRouter>,
  );
  return {
    list: created,
    content: async (name: string) => (await clients.memoServiceClient.getMemo({ name })).content ?? "",
    transient: async () => (await clients.todoServiceClient.listTransientTasks({ localDate: today() })).tasks,
    toastTexts: () => toasts.currentToasts().map((t) => t.text),
    pane: () => screen.getByRole("complementary", { hidden: true }),
  };
}

/** Opens the task's detail pane by its row. */
async function openDetail(text: string) {
  fireEvent.click(await screen.findByText(text, { selector: ".todo-wide-row *" }, { timeout: 30_000 }));
  return screen.findByRole("complementary", { name: text });
}

describe("the detail pane's tick and skip", () => {
  it.each([
    ["a memo task ticked", "Take the bins out", (pane: HTMLElement) => within(pane).getByRole("checkbox", { name: "take bins out" })],
    [
      "a repeating memo task skipped",
      "Take the bins out",
      (pane: HTMLElement) => within(pane).getByRole("button", { name: "Skip this one" }),
    ],
  ])("%s right after a rename writes the new title with the action in one write", async (_, renamed, button) => {
    const due = addDays(today(), 1);
    const page = await openTodoPage({ rarid: [{ id: "m1", content: `- [ ] take bins out 📅 ${due} 🔁 every week` }] });
    const pane = await openDetail("take bins out");
    fireEvent.change(within(pane).getByLabelText("Title"), { target: { value: renamed } });
    fireEvent.click(button(pane));
    await until(async () => expect((await page.content("rarid/m1")).split("\n")[0]).toMatch(new RegExp(`^- \\[.\\] ${renamed} 📅`)));
    const lines = (await page.content("rarid/m1")).split("\n");
    expect(lines.every((line) => !line.includes("take bins out"))).toBe(true);
    expect(lines.length).toBe(_ === "a memo task ticked" ? 2 : 1);
    await until(() => expect(screen.getByText(EMPTY_PANE)).toBeTruthy());
  });

  it("a transient task ticked right after a rename is completed under the new title", async () => {
    const page = await openTodoPage({ transient: [{ uid: "t-1", title: "call plumber" }] });
    const pane = await openDetail("call plumber");
    fireEvent.change(within(pane).getByLabelText("Title"), { target: { value: "call the plumber" } });
    fireEvent.click(within(pane).getByRole("checkbox", { name: "call plumber" }));
    await until(async () => expect((await page.transient()).map((t) => [t.title, t.completedOn])).toEqual([["call the plumber", today()]]));
    await until(() => expect(screen.getByText(EMPTY_PANE)).toBeTruthy());
  });
});

describe("a task typed into a list", () => {
  it("lands in the page's list, whose name the placeholder gives, and shows there", async () => {
    const page = await openTodoPage({}, "Family");
    const input = await screen.findByRole("textbox", { name: "Add a task to “Family”, press Enter" });
    fireEvent.change(input, { target: { value: "buy flowers" } });
    await act(async () => void fireEvent.submit((input as HTMLInputElement).form!));
    await until(async () => expect((await page.transient()).map((t) => [t.title, t.listUid])).toEqual([["buy flowers", page.list!.uid]]));
    expect(await screen.findByText("buy flowers", { selector: ".todo-wide-row *" }, { timeout: 30_000 })).toBeTruthy();
  });

  it.each([
    ["list:{uid}", "No tasks in “Family” yet", "Add one"],
    ["list:{uid},status:today", "No tasks match these filters", "Clear filters"],
  ])("an empty column under %s says %j and offers %j", async (filter, text, action) => {
    await openTodoPage({}, "Family", (uid) => filter.replace("{uid}", uid));
    expect(await screen.findByText(text, undefined, { timeout: 30_000 })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: action }));
    if (action === "Add one") expect(document.activeElement).toBe(screen.getByRole("textbox", { name: /^Add a task to/ }));
    else expect(await screen.findByText("No to-dos yet")).toBeTruthy();
  });

  it('the list submenu shows each list with its icon and offers "New list…", which opens the list editor', async () => {
    await openTodoPage({}, "Family");
    await screen.findByRole("textbox", { name: "Add a task to “Family”, press Enter" });
    fireEvent.click(screen.getByTestId("capture-chip"));
    fireEvent.click(screen.getByRole("menuitem", { name: /^List · / }));
    const family = screen.getByRole("menuitemradio", { name: /Family/ });
    expect([family.getAttribute("aria-checked"), family.querySelector("svg") !== null]).toEqual(["true", true]);
    fireEvent.click(screen.getByRole("menuitem", { name: "New list…" }));
    expect(await screen.findByRole("dialog", { name: "New list" })).toBeTruthy();
  });
});

/** The local "YYYY-MM-DD HH:MM" `minutes` from now. */
function localMinute(minutes: number): string {
  const at = new Date(Date.now() + minutes * 60_000);
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${formatLocalDate(at)} ${pad(at.getHours())}:${pad(at.getMinutes())}`;
}

describe("moving a task to a list", () => {
  it("offers every list with its icon", async () => {
    await openTodoPage({ transient: [{ uid: "t-2", title: "water plants" }] }, "Family", () => "");
    const row = (await screen.findByText("water plants", { selector: ".todo-wide-row *" }, { timeout: 30_000 })).closest(".todo-wide-row")!;
    fireEvent.click(within(row as HTMLElement).getByRole("button", { name: "More" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Move to list" }));
    const family = await screen.findByRole("menuitemradio", { name: "Family" });
    expect(family.querySelector("svg")).not.toBeNull();
  });
});

describe("the reminder card", () => {
  it("shows the application's logo and completes its task without asking what came of it", async () => {
    const page = await openTodoPage({ rarid: [{ id: "r1", content: `- [ ] stretch ⏰ ${localMinute(-1)}` }] });
    const card = await screen.findByRole("dialog", { name: "To-do reminder", hidden: true }, { timeout: 30_000 });
    const logo = card.querySelector("img")!.getAttribute("src")!;
    expect([logo, existsSync(`${process.cwd()}/public${logo}`)]).toEqual(["/logo.webp", true]);
    fireEvent.click(within(card).getByRole("button", { name: "Complete", hidden: true }));
    await until(async () => expect(await page.content("rarid/r1")).toMatch(/^- \[x\] stretch /));
    expect(screen.queryByRole("textbox", { name: /What's on your mind/ })).toBeNull();
  });

  it('"Remind me later" moves the time the open pane shows with the row', async () => {
    const due = localMinute(-1);
    const later = new Date(new Date(due.replace(" ", "T")).getTime() + 10 * 60_000);
    const laterTime = `${String(later.getHours()).padStart(2, "0")}:${String(later.getMinutes()).padStart(2, "0")}`;
    const page = await openTodoPage({ rarid: [{ id: "r2", content: `- [ ] stretch ⏰ ${due}` }] });
    const card = await screen.findByRole("dialog", { name: "To-do reminder", hidden: true }, { timeout: 30_000 });
    const pane = await openDetail("stretch");
    expect(within(pane).queryByText(new RegExp(laterTime))).toBeNull();
    fireEvent.click(within(card).getByRole("button", { name: "Remind me later", hidden: true }));
    await until(async () => expect(await page.content("rarid/r2")).toContain(`⏰ ${formatLocalDate(later)} ${laterTime}`));
    await until(() => expect(within(screen.getByRole("complementary", { name: "stretch" })).getByText(new RegExp(laterTime))).toBeTruthy());
  });
});
