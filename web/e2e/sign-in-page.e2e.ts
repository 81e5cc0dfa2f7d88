// The sign-in page of the built interface in Chromium, against a service double of its own: the
// page's calls to the build's service address are carried to the double's free port.
import { readFileSync } from "node:fs";
import { afterAll, beforeAll, beforeEach, expect, inject, it } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { startService, testUsers, type ServiceHandle } from "../../tests/service/harness.mjs";
import { launchBrowser } from "./browser";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;
const BUILT_SERVICE = JSON.parse(readFileSync(new URL("../../config/build-settings.json", import.meta.url), "utf8")).apiBaseUrl as string;

let browser: Browser;
let service: ServiceHandle;
beforeAll(async () => {
  service = await startService();
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
  await service?.stop();
});
beforeEach(() => service.reset());

/** A browser context whose service calls reach this file's double. */
async function newContext(options: Parameters<Browser["newContext"]>[0] = {}): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  await context.route(`${BUILT_SERVICE}/**`, (route) =>
    route.continue({ url: service.url + route.request().url().slice(BUILT_SERVICE.length) }),
  );
  return context;
}

async function signInPage(page: Page) {
  await page.goto(`${inject("pageUrl")}/auth`);
  await page.getByRole("button", { name: "登录/注册" }).waitFor();
}

it("signs in with a password, lands on the home page and stays signed in on the next visit", async () => {
  const context = await newContext({ viewport: { width: 1100, height: 760 } });
  const page = await context.newPage();
  await signInPage(page);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/sign-in-intro.png` });
  await page.getByRole("button", { name: "密码登录" }).click();
  await page.getByLabel("用户名").fill(testUsers.alice.username);
  await page.getByLabel("密码", { exact: true }).fill(testUsers.alice.password);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/sign-in-password.png` });
  await page.getByRole("button", { name: "登录", exact: true }).click();
  await page.getByRole("button", { name: "同意并继续" }).click();
  await expect.poll(() => new URL(page.url()).pathname).toBe("/");
  expect(await page.evaluate(() => localStorage.getItem("lumbrel_access_token"))).toBeTruthy();

  const later = await context.newPage();
  await later.goto(`${inject("pageUrl")}/auth`);
  await expect.poll(() => new URL(later.url()).pathname).toBe("/");
  await context.close();
});

it("a text-message code asked for again too soon shows why", async () => {
  const context = await newContext();
  await context.addInitScript(() => localStorage.setItem("lumbrel-locale", "en"));
  const ask = async () => {
    const page = await context.newPage();
    await page.goto(`${inject("pageUrl")}/auth`);
    await page.getByRole("button", { name: "Sign in / Sign up" }).click();
    await page.getByRole("checkbox").check();
    await page.getByLabel("Phone number").fill("13800138000");
    await page.getByRole("button", { name: "Get code" }).click();
    return page;
  };
  const first = await ask();
  await first.getByRole("button", { name: "Resend in 60s" }).waitFor();
  if (SHOTS) await first.screenshot({ path: `${SHOTS}/sign-in-sms.png` });
  const again = await ask();
  await again.getByText("Too many requests, please wait a moment before requesting another code").waitFor();
  await context.close();
});
