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

it("paints the stored skin and language from the first frame and keeps them across a reload", async () => {
  const context = await browser.newContext({ colorScheme: "light" });
  const page = await context.newPage();
  await page.goto(inject("pageUrl"));
  await page.waitForFunction(() => (document.getElementById("root")?.childElementCount ?? 0) > 0);
  const root = () =>
    page.evaluate(() => ({
      theme: document.documentElement.dataset.theme,
      platform: document.documentElement.dataset.appPlatform,
      lang: document.documentElement.lang,
      background: document.documentElement.style.background,
    }));
  expect(await root()).toEqual({ theme: "default", platform: "web", lang: "zh-Hans", background: "rgb(245, 247, 250)" });

  await page.evaluate(() => {
    localStorage.setItem("lumbrel-theme", "paper-dark");
    localStorage.setItem("lumbrel-locale", "en");
  });
  // The inline script alone decides the first frame: look before any module runs.
  await page.route("**/assets/*.js", (route) => route.abort());
  await page.reload();
  expect((await root()).theme).toBe("paper-dark");
  await page.unroute("**/assets/*.js");
  await page.reload();
  await expect.poll(async () => (await root()).lang).toBe("en");
  expect(await root()).toMatchObject({ theme: "paper-dark", background: "rgb(6, 7, 10)" });
  expect(await page.evaluate(() => localStorage.getItem("lumbrel-resolved-dark"))).toBe("1");
  await context.close();
});

it("follows the system's dark preference when nothing is stored", async () => {
  const context = await browser.newContext({ colorScheme: "dark" });
  const page = await context.newPage();
  await page.goto(inject("pageUrl"));
  await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe("default-dark");
  await context.close();
});
