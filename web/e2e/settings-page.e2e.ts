// The settings page of the interface in Chromium, signed in to a service double of its own on free
// ports: the interface is built for that double's address, so nothing waits for the shared ports.
// Real font loading, real layout; the page speaks the browser's language, English here.
import { tmpdir } from "node:os";
import { join } from "node:path";
import { beforeEach, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { testUsers } from "../../tests/service/harness.mjs";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

const suite = signedInSuite();
beforeEach(() => suite.app.service.reset());

/** A page signed in as alice, opened on a settings section. */
async function openSection(section: string): Promise<Page> {
  const page = await suite.app.openAs(suite.browser, `/setting?section=${section}`);
  await page
    .getByRole("heading", { name: "Settings" })
    .waitFor({ timeout: 15_000 })
    .catch(async (e: unknown) => {
      await page.screenshot({ path: join(tmpdir(), "settings-e2e-failure.png") });
      console.error("[settings e2e] at", page.url(), (await page.locator("body").innerText()).slice(0, 400));
      throw e;
    });
  return page;
}
const general = async () => {
  const res = await fetch(`${suite.app.service.url}/lumbrel.api.v1.UserService/ListUserSettings`, {
    method: "POST",
    headers: {
      "content-type": "application/json",
      authorization: `Bearer ${await suite.app.service.signIn(testUsers.alice.username, testUsers.alice.password)}`,
    },
    body: JSON.stringify({ parent: "users/1" }),
  });
  const body = (await res.json()) as { settings: { generalSetting?: Record<string, unknown> }[] };
  return body.settings.find((s) => s.generalSetting)?.generalSetting ?? {};
};

it("the preference section writes a choice", async () => {
  const page = await openSection("preference");
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-preference.png`, fullPage: true });
  await page.getByRole("button", { name: /^Line height/ }).click();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-line-height-sheet.png` });
  await page.getByRole("radio", { name: "Relaxed" }).click();
  await expect.poll(async () => (await general()).lineHeight).toBe("relaxed");
  await page.context().close();
});

it(
  "a font pack downloads from the update server, registers its face and is chosen; a broken file is refused",
  { timeout: 90_000 },
  async () => {
    const page = await openSection("preference");
    await page.getByRole("button", { name: /^Font\s*System$/ }).click();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-font-chooser.png` });
    await page.getByRole("button", { name: "清黑，not downloaded" }).click();
    await expect.poll(async () => (await general()).fontFamily, { timeout: 30_000 }).toBe("hei");
    await expect.poll(() => page.evaluate(() => document.fonts.check('16px "Quilvane Hei"'))).toBe(true);

    await page
      .getByTestId("font-import-input")
      .setInputFiles({ name: "Broken.ttf", mimeType: "font/ttf", buffer: Buffer.from("definitely not a font") });
    await page.getByText("That font file could not be installed. Try a .ttf, .otf or .woff2 file.").waitFor();
    const stored = await page.evaluate(
      () =>
        new Promise<string[]>((resolve) => {
          const open = indexedDB.open("quilvane-fonts", 1);
          open.onsuccess = () => {
            const request = open.result.transaction("files").objectStore("files").getAllKeys();
            request.onsuccess = () => resolve(request.result.map(String));
          };
        }),
    );
    expect(stored).toEqual(["hei"]);
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-font-installed.png` });
    await page.context().close();
  },
);

it.each(["my-account", "daily-review", "templates", "reading-sync"])("the %s section draws", async (section) => {
  const page = await openSection(section);
  await page.locator(".setting-group").first().waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-${section}.png`, fullPage: true });
  await page.context().close();
});

it("the account section's app-lock card sets this device's PIN", async () => {
  const page = await openSection("my-account");
  await page.getByRole("button", { name: /PIN lock.*No PIN configured/ }).click();
  await page.getByLabel("New PIN", { exact: true }).fill("123456");
  await page.getByLabel("Confirm new PIN").fill("123456");
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-app-lock-dialog.png` });
  await page.getByRole("button", { name: "Save" }).click();
  await page.getByRole("button", { name: /PIN lock.*PIN is set on this device/ }).waitFor({ timeout: 15_000 });
  await page.getByRole("button", { name: /Remove PIN lock/ }).waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/settings-app-lock-card.png`, fullPage: true });
  await page.context().close();
});

it("the Me page draws at /me and leads into a section", async () => {
  const page = await openSection("preference");
  await page.goto(`${suite.app.pageUrl}/me`);
  await page.getByRole("button", { name: /^Statistics/ }).waitFor({ timeout: 15_000 });
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/me-page.png`, fullPage: true });
  await page.getByRole("button", { name: /^About/ }).click();
  await page.waitForURL(/\/setting\?section=about$/);
  await page.context().close();
});

it("a card's Select on the home page brings up the batch action dock", async () => {
  const page = await openSection("preference");
  await page.goto(`${suite.app.pageUrl}/`);
  const card = page.locator(".memo-view").first();
  await card.waitFor({ timeout: 15_000 });
  await card.getByRole("button", { name: "More" }).click();
  await page.getByRole("menuitem", { name: "Select" }).click();
  const dock = page.getByRole("toolbar", { name: "Actions on the selected notes" });
  await dock.waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/memo-selection-dock.png` });
  await dock.getByRole("button", { name: "Cancel" }).click();
  await dock.waitFor({ state: "detached" });
  await page.context().close();
});
