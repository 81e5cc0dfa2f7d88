// The WeChat assistant page and the WeChat bridge page of the built interface in Chromium, against
// a service double of their own. The assistant page belongs to the phone layout, so it is looked at
// in a narrow viewport; a wide one is sent to "/".
import { readFileSync } from "node:fs";
import { expect, it } from "vitest";
import type { Page } from "playwright-core";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;
const PHONE = { width: 390, height: 844 };
const WEB_APP = JSON.parse(readFileSync(new URL("../../config/build-settings.json", import.meta.url), "utf8")).policyHosts.webApp as string;

const suite = signedInSuite();

async function assistant(fixture: "test" | "wechat"): Promise<Page> {
  await suite.app.service.reset({ fixture });
  const page = await suite.app.openAs(suite.browser, "/wechat-assistant", PHONE);
  await page.getByRole("heading", { name: "Save WeChat content to quilvane" }).waitFor();
  return page;
}

it("unbound: offers the binding; the assistant's QR code is saved as a file", async () => {
  const page = await assistant("test");
  await page.getByRole("button", { name: "Bind WeChat", exact: true }).waitFor();
  await page.getByRole("button", { name: "Open WeChat chat" }).click();
  await page.getByText("Bind your WeChat account first").waitFor();
  await page.getByRole("button", { name: "Can't open it? Scan the QR code" }).click();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/wechat-assistant-unbound.png`, fullPage: true });
  const download = page.waitForEvent("download");
  await page.getByRole("button", { name: "Save QR code" }).first().click();
  const file = await download;
  expect(file.suggestedFilename()).toBe("quilvane-wechat-helper.jpg");
  const served = Buffer.from(await (await fetch(`${suite.app.pageUrl}/qr/wechat-helper.jpg`)).arrayBuffer());
  expect(readFileSync((await file.path())!)).toEqual(served);
  await page.getByText("Assistant QR code saved").waitFor();
  await page.context().close();
});

it("bound: shows the finished step and no binding button; a wide window goes to /", async () => {
  const page = await assistant("wechat");
  await page.getByText("Done: WeChat account is bound").waitFor();
  expect(await page.getByRole("button", { name: /Bind/ }).count()).toBe(0);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/wechat-assistant-bound.png`, fullPage: true });
  await page.setViewportSize({ width: 1100, height: 800 });
  await expect.poll(() => new URL(page.url()).pathname).toBe("/");
  await page.context().close();
});

/** A page at `origin` that frames the bridge page of the web-app host and keeps what it is sent. */
async function framingPage(origin: string) {
  const context = await suite.browser.newContext();
  // The web-app host serves the built interface.
  await context.route(`${WEB_APP}/**`, async (route) => {
    const url = new URL(route.request().url());
    return route.fulfill({ response: await route.fetch({ url: `${suite.app.pageUrl}${url.pathname}${url.search}` }) });
  });
  await context.route(`${origin}/host`, (route) =>
    route.fulfill({
      contentType: "text/html",
      body: `<script>window.got = []; addEventListener("message", (e) => got.push([e.origin, e.data]));</script>
        <iframe src="${WEB_APP}/wechat-oauth-bridge.html?code=c%201&state=s1"></iframe>`,
    }),
  );
  const page = await context.newPage();
  await page.goto(`${origin}/host`);
  const frame = page.frameLocator("iframe");
  await frame.getByText("登录确认中…").waitFor();
  return page;
}

it("the bridge page hands the code only to a listed origin, and outside a frame moves on to the callback", async () => {
  const listed = await framingPage(WEB_APP);
  await expect
    .poll(() => listed.evaluate(() => (window as unknown as { got: unknown[] }).got))
    .toEqual([[new URL(WEB_APP).origin, { type: "quilvane-wechat-oauth", code: "c 1", state: "s1" }]]);
  const foreign = await framingPage("https://elsewhere.quilvane.invalid");
  expect(await foreign.evaluate(() => (window as unknown as { got: unknown[] }).got)).toEqual([]);

  // The callback page the bridge moves on to is the test's own: only the address counts here.
  await listed.context().route(`${WEB_APP}/auth/**`, (route) => route.fulfill({ contentType: "text/html", body: "callback" }));
  const alone = await listed.context().newPage();
  await alone.goto(`${WEB_APP}/wechat-oauth-bridge.html?code=c%201&state=s%2B1`);
  await expect.poll(() => alone.url()).toBe(`${WEB_APP}/auth/wechat-login?code=c%201&state=s%2B1`);
  await listed.context().close();
  await foreign.context().close();
});
