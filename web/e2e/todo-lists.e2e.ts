// The to-do page's lists, saved filters, search and task detail in Chromium, signed in to a service
// double of its own: a list made from the sidebar and picked into the address, a saved filter, the
// search, the detail pane's pictures (uploaded, shown with the session's token, a refused upload
// adding nothing) and the narrow layout's detail sheet and lists sheet. With QUILVANE_SCREENSHOTS
// set to a folder, the screens go there as todo-*.png.
import { expect, it } from "vitest";
import type { Page } from "playwright-core";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;
const shot = async (page: Page, name: string) => void (SHOTS && (await page.screenshot({ path: `${SHOTS}/todo-${name}.png` })));
const PNG = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");

const suite = signedInSuite();

async function seed() {
  await suite.app.service.reset();
  const today = new Date().toISOString().slice(0, 10);
  await suite.app.service.seed({
    rarid: [
      {
        id: "errands",
        creator: "alice",
        content: [
          "Errands for the week #home",
          "",
          `- [ ] buy stamps 📅 ${today}`,
          "- [ ] water the plants ⏫",
          "- [ ] call the plumber",
        ].join("\n"),
        visibility: "PRIVATE",
      },
      { id: "work", creator: "alice", content: "Report #work\n\n- [ ] send the report ⏫\n  - [ ] check figures", visibility: "PRIVATE" },
    ],
  });
}

it("makes and picks a list and a saved filter, searches, and adds pictures to a task", { timeout: 180_000 }, async () => {
  await seed();
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 1280, height: 820 });
  const wide = page.locator('[data-layout="wide"]');
  await wide.getByText("send the report").waitFor({ timeout: 60_000 });
  const sidebar = page.locator(".todo-sidebar-nav");
  await sidebar.getByText("No lists yet. Tap + in the top right to create one.").waitFor();

  await sidebar.getByRole("button", { name: "New list" }).click();
  await page.getByPlaceholder("Name this list").fill("Errands");
  await page.getByRole("radio", { name: "Shopping" }).click();
  await page.getByRole("button", { name: "Save list" }).click();
  await page.getByText("Created “Errands”").waitFor();
  await expect.poll(() => new URL(page.url()).searchParams.get("filter")).toMatch(/^list:/);
  await expect.poll(() => sidebar.getByRole("button", { name: /Errands/ }).getAttribute("aria-current")).toBe("page");
  await expect.poll(() => wide.getByRole("heading", { name: "Errands" }).count()).toBe(1);
  await sidebar.getByRole("button", { name: /Errands/ }).click();
  await expect.poll(() => new URL(page.url()).searchParams.get("filter")).toBeNull();

  await sidebar.getByRole("button", { name: "New filter" }).click();
  await page.getByPlaceholder("Name this filter").fill("Urgent");
  await expect(page.getByText("Pick at least one filter condition").count()).resolves.toBe(1);
  await page.getByRole("button", { name: "Important & urgent" }).click();
  await page.getByRole("button", { name: "Save filter" }).click();
  await page.getByText("Filter created").waitFor();
  await expect.poll(() => new URL(page.url()).searchParams.get("filter")).toBe("priority:high");
  await expect.poll(() => sidebar.getByRole("button", { name: /Urgent/ }).getAttribute("aria-current")).toBe("page");
  await expect.poll(() => wide.locator(".todo-wide-row").count()).toBe(2);
  await shot(page, "wide-filter");
  await sidebar.getByRole("button", { name: /Urgent/ }).click();
  await expect.poll(() => new URL(page.url()).searchParams.get("filter")).toBeNull();
  await wide.getByText("call the plumber").waitFor();

  await page.locator("body").press("/");
  await page.keyboard.type("figures");
  await wide.getByText("1 result").waitFor();
  await expect(wide.locator(".todo-wide-row").count()).resolves.toBe(1);
  await shot(page, "wide-search");
  await page.keyboard.press("Escape");
  await page.keyboard.press("Escape");
  await expect.poll(() => wide.getByRole("search").count()).toBe(0);

  const fileRequests: (string | undefined)[] = [];
  page.on("request", (request) => {
    if (new URL(request.url()).pathname.startsWith("/file/")) fileRequests.push(request.headers().authorization);
  });
  await wide.getByText("water the plants").click();
  const detail = page.locator(".todo-detail");
  await detail.getByRole("button", { name: "Add image" }).waitFor();
  await detail.locator('input[type="file"]').setInputFiles({ name: "leaf.png", mimeType: "image/png", buffer: PNG });
  await detail.locator('.todo-detail-thumb img[src^="blob:"]').waitFor();
  expect(fileRequests.length).toBeGreaterThan(0);
  expect(fileRequests.every((header) => header?.startsWith("Bearer "))).toBe(true);
  await shot(page, "wide-detail");

  await suite.app.service.fail({ path: "/lumbrel.api.v1.AttachmentService/CreateAttachment", code: "unavailable" });
  await detail.locator('input[type="file"]').setInputFiles({ name: "again.png", mimeType: "image/png", buffer: PNG });
  await page.getByText("Couldn't save that. Check your connection and try again.").waitFor();
  await expect(detail.locator(".todo-detail-thumb").count()).resolves.toBe(1);
  await page.context().close();
});

it("opens a task as a sheet and the lists as a sheet in the narrow layout", { timeout: 120_000 }, async () => {
  await seed();
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 420, height: 860 });
  const narrow = page.locator('[data-layout="narrow"]');
  await narrow.getByText("send the report").waitFor({ timeout: 60_000 });
  await narrow.getByText("send the report").click();
  const sheet = page.locator(".todo-detail-sheet");
  await sheet.getByRole("button", { name: "Save" }).waitFor();
  await shot(page, "narrow-detail");
  await sheet.getByRole("button", { name: "Go back" }).click();
  await expect.poll(() => page.locator(".todo-detail-sheet").count()).toBe(0);

  await page.getByRole("button", { name: "To-do preferences" }).click();
  await page.getByRole("menuitem", { name: "Lists" }).click();
  await page.locator(".todo-list-sheet").getByText("All lists").waitFor();
  await shot(page, "narrow-lists");
  await page.context().close();
});

it(
  "keeps the wide top bar and capture bar in place at the window's smallest size: the list scrolls inside",
  { timeout: 120_000 },
  async () => {
    await suite.app.service.reset();
    const tasks = Array.from({ length: 30 }, (_, i) => `- [ ] task number ${i + 1}`);
    await suite.app.service.seed({
      rarid: [{ id: "many", creator: "alice", content: ["Many tasks", "", ...tasks].join("\n"), visibility: "PRIVATE" }],
    });
    const page = await suite.app.openAs(suite.browser, "/todo", { width: 900, height: 800 });
    const wide = page.locator('[data-layout="wide"]');
    await wide.getByText("task number 1", { exact: true }).waitFor({ timeout: 60_000 });
    const sizes = await page.evaluate(() => {
      const list = document.querySelector<HTMLElement>('[data-layout="wide"] .todo-list')!;
      return { page: document.scrollingElement!.scrollHeight, view: innerHeight, list: list.scrollHeight > list.clientHeight };
    });
    expect(sizes).toEqual({ page: 800, view: 800, list: true });
    await shot(page, "wide-smallest");
    await page.context().close();
  },
);
