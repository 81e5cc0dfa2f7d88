// The to-do page in Chromium below 768 px, signed in to a service double of its own: the narrow
// layout with its calendar strip and the tasks of the user's rarid. (The desktop main window is never
// this narrow, so this is where the narrow layout is seen in a real engine.) With QUILVANE_SCREENSHOTS
// set to a folder, the page goes there as todo-narrow.png.
import { afterAll, beforeAll, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

let browser: Browser;
let app: SignedInApp;

beforeAll(async () => {
  app = await startSignedInApp("todo-page");
  browser = await launchBrowser();
}, 240_000);
afterAll(async () => {
  await browser?.close();
  await app?.close();
});

it("shows the narrow layout with the calendar strip and the tasks below 768 px", { timeout: 120_000 }, async () => {
  await app.service.reset();
  const today = new Date().toISOString().slice(0, 10);
  await app.service.seed({
    rarid: [
      {
        id: "narrow-tasks",
        creator: "alice",
        content: ["Errands for the week", "", `- [ ] buy stamps 📅 ${today}`, "- [ ] water the plants ⏫"].join("\n"),
        visibility: "PRIVATE",
      },
    ],
  });
  const page = await app.openAs(browser, "/todo", { width: 700, height: 900 });
  const narrow = page.locator('[data-layout="narrow"]');
  await narrow.locator(".todo-calendar-grid").waitFor({ timeout: 30_000 });
  await narrow.getByText("water the plants").waitFor();
  await expect(narrow.getByText("buy stamps").count()).resolves.toBe(1);
  await expect(page.locator('[data-layout="wide"]').count()).resolves.toBe(0);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-narrow.png` });
  await page.context().close();
});
