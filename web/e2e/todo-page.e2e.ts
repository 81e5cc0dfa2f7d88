// The to-do page in Chromium, signed in to a service double of its own: below 768 px the narrow
// layout with its calendar strip and the tasks of the user's rarid (the desktop main window is never
// this narrow, so this is where the narrow layout is seen in a real engine); wide, the top bar's and
// the detail pane's controls taking real pointer clicks. With QUILVANE_SCREENSHOTS set to a folder,
// the pages go there as todo-narrow.png and todo-wide-top.png.
import { expect, it } from "vitest";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

const suite = signedInSuite();

const seedTasks = async () => {
  await suite.app.service.reset();
  const today = new Date().toISOString().slice(0, 10);
  await suite.app.service.seed({
    rarid: [
      {
        id: "narrow-tasks",
        creator: "alice",
        content: ["Errands for the week", "", `- [ ] buy stamps 📅 ${today}`, "- [ ] water the plants ⏫"].join("\n"),
        visibility: "PRIVATE",
      },
    ],
  });
};

it("shows the narrow layout with the calendar strip and the tasks below 768 px", { timeout: 120_000 }, async () => {
  await seedTasks();
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 700, height: 900 });
  const narrow = page.locator('[data-layout="narrow"]');
  await narrow.locator(".todo-calendar-grid").waitFor({ timeout: 30_000 });
  await narrow.getByText("water the plants").waitFor();
  await expect(narrow.getByText("buy stamps").count()).resolves.toBe(1);
  await expect(page.locator('[data-layout="wide"]').count()).resolves.toBe(0);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-narrow.png` });
  await page.context().close();
});

it("takes pointer clicks on the wide top bar's buttons and at the top of the detail pane", { timeout: 120_000 }, async () => {
  await seedTasks();
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 1100, height: 800 });
  const wide = page.locator('[data-layout="wide"]');
  await wide.getByText("water the plants").waitFor({ timeout: 30_000 });
  const select = page.locator(".todo-topbar").getByRole("button", { name: "Select" });
  await select.click();
  await expect.poll(() => select.getAttribute("aria-pressed")).toBe("true");
  await select.click();
  await expect.poll(() => select.getAttribute("aria-pressed")).toBe("false");
  await page.locator(".todo-topbar").getByRole("button", { name: "Sort" }).click();
  await page.getByRole("menuitem").first().waitFor();
  await page.keyboard.press("Escape");

  await wide.locator(".todo-row-title", { hasText: "water the plants" }).click();
  const detail = page.locator('.todo-detail[aria-label="water the plants"]');
  await detail.getByRole("button", { name: "Start “water the plants”" }).click();
  await expect.poll(() => detail.locator(".todo-run-state").getAttribute("data-running")).toBe("true");
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-wide-top.png` });
  await page.context().close();
});
