import { afterAll, beforeAll, expect, inject, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser";

let browser: Browser;
beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

it("draws the first page in a browser, where no shell bridge exists", async () => {
  const page = await browser.newPage();
  await page.goto(`${inject("pageUrl")}/some/route`);
  await page.waitForFunction(() => (document.getElementById("root")?.childElementCount ?? 0) > 0);
  expect(await page.evaluate(() => "shellBridge" in window)).toBe(false);
});
