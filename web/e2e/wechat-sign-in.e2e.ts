// WeChat sign-in on the sign-in page of the built interface in Chromium, the browser's path: the
// panel draws WeChat's QR frame (WeChat's script and page are fixtures of this test), the frame
// sends the whole page to the callback with the code, and the callback page signs in. Back closes
// the panel and stays on the page.
import { readFileSync } from "node:fs";
import { afterAll, beforeAll, expect, it } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;
const HOSTS = JSON.parse(readFileSync(new URL("../../config/build-settings.json", import.meta.url), "utf8")).policyHosts as Record<
  string,
  string
>;

/** WeChat's login script: draws the QR page of the open platform into the container. */
const WX_LOGIN = `window.WxLogin = function (o) {
  var frame = document.createElement("iframe");
  frame.src = ${JSON.stringify(HOSTS.wechatOpen)} + "/qr?redirect_uri=" + o.redirect_uri + "&state=" + o.state;
  document.getElementById(o.id).appendChild(frame);
};`;
/** WeChat's QR page: a scan on the phone sends the whole page to the redirect address. */
const QR_PAGE = `<p>QR</p><button onclick="var q = new URLSearchParams(location.search);
  top.location.href = q.get('redirect_uri') + '?code=wx.alice-wechat&state=' + q.get('state')">scanned</button>`;

let browser: Browser;
let app: SignedInApp;
beforeAll(async () => {
  app = await startSignedInApp();
  browser = await launchBrowser();
}, 240_000);
afterAll(async () => {
  await browser?.close();
  await app?.close();
});

async function wechatPanel(): Promise<Page> {
  await app.service.reset({ fixture: "wechat" });
  const context = await app.newContext(browser, { viewport: { width: 1000, height: 760 } });
  await context.addInitScript(() => localStorage.setItem("lumbrel-locale", "en"));
  await context.route(`${HOSTS.wechatSdk}/**`, (route) => route.fulfill({ contentType: "text/javascript", body: WX_LOGIN }));
  await context.route(`${HOSTS.wechatOpen}/**`, (route) => route.fulfill({ contentType: "text/html", body: QR_PAGE }));
  const page = await context.newPage();
  await page.goto(`${app.pageUrl}/auth`);
  await page.getByRole("button", { name: "Sign in with WeChat" }).click();
  await page.getByRole("button", { name: "Agree and continue" }).click();
  await page.frameLocator("#wechat-qr-container iframe").getByText("QR").waitFor();
  return page;
}

it("the scanned code comes back to the callback page and ends signed in", async () => {
  const page = await wechatPanel();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/wechat-sign-in-panel.png` });
  await page.frameLocator("#wechat-qr-container iframe").getByRole("button", { name: "scanned" }).click();
  await expect.poll(() => new URL(page.url()).pathname).toBe("/");
  expect(await page.evaluate(() => localStorage.getItem("lumbrel_access_token"))).toBeTruthy();
  await page.context().close();
});

it("Back closes the panel and stays on the sign-in page", async () => {
  const page = await wechatPanel();
  await page.goBack();
  await page.getByRole("button", { name: "Sign in with WeChat" }).waitFor();
  expect(new URL(page.url()).pathname).toBe("/auth");
  expect(await page.locator("#wechat-qr-container").count()).toBe(0);
  await page.context().close();
});
