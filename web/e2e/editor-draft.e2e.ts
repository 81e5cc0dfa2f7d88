import { afterAll, beforeAll, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser";
import { serveFixture } from "./fixture-build";

let browser: Browser;
let fixture: Awaited<ReturnType<typeof serveFixture>>;
beforeAll(async () => {
  [browser, fixture] = await Promise.all([launchBrowser(), serveFixture("editor")]);
}, 120_000);
afterAll(async () => {
  await browser?.close();
  await fixture?.close();
});

it("a draft typed and reloaded within the save delay is there after the reload", async () => {
  const page = await browser.newPage();
  // The page's timers stand still: the delayed draft save can only be written by the unload flush.
  await page.clock.install();
  await page.goto(fixture.url);
  await page.clock.pauseAt(Date.now() + 60_000);
  await page.locator(".cm-content").click();
  await page.keyboard.type("写到一半的草稿 draft");
  await expect.poll(() => page.locator(".cm-content").textContent()).toBe("写到一半的草稿 draft");
  const storedBefore = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("quilvane.memo-draft:")));
  expect(storedBefore).toEqual([]);
  await page.reload();
  await expect.poll(() => page.locator(".cm-content").textContent()).toBe("写到一半的草稿 draft");
  await page.close();
});

it("saving empties the composer and the reload after it shows no draft", async () => {
  const page = await browser.newPage();
  await page.goto(fixture.url);
  await page.locator(".cm-content").click();
  await page.keyboard.type("memo to save");
  await page.keyboard.press("Control+Enter");
  await expect.poll(() => page.evaluate(() => window.savedRarid)).toEqual(["memo to save"]);
  await expect.poll(() => page.locator(".cm-placeholder").textContent()).toBe("此刻的想法…");
  await page.reload();
  await expect.poll(() => page.locator(".cm-placeholder").textContent()).toBe("此刻的想法…");
  await page.close();
});

it("tag and memo-link suggestions complete the word at the caret from the keyboard", async () => {
  const page = await browser.newPage();
  await page.goto(fixture.url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.locator(".cm-content").click();
  await page.keyboard.type("see #pro");
  await expect.poll(() => page.getByRole("option").allTextContents()).toEqual(["#project"]);
  await page.keyboard.press("Enter");
  await page.keyboard.type("and [[read");
  await expect.poll(() => page.getByRole("option").allTextContents()).toEqual(["Reading list"]);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Control+Enter");
  await expect.poll(() => page.evaluate(() => window.savedRarid)).toEqual(["see #project and [[memo:abc123|Reading list]] "]);
  await page.close();
});
