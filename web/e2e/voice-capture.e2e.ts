// Voice capture in Chromium with its fake microphone, signed in to a service double of the file's own:
// the quick-create menu and the voice shortcut open the capture pane recording; the stop saves a new
// memo at once, which opens beside the list with the recording the double now holds.
import { afterAll, beforeAll, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { launchBrowser } from "./browser";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

let browser: Browser;
let app: SignedInApp;

beforeAll(async () => {
  app = await startSignedInApp();
  browser = await launchBrowser(["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]);
}, 240_000);
afterAll(async () => {
  await browser?.close();
  await app?.close();
});

it("records from the quick-create menu and saves a new memo with the recording at the stop", { timeout: 120_000 }, async () => {
  await app.service.reset();
  const page = await app.openAs(browser, "/", { width: 1280, height: 860 });
  await page.context().grantPermissions(["microphone"]);
  await page.getByRole("button", { name: "New" }).click();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-quick-create.png` });
  await page.getByRole("menuitem", { name: "Voice note" }).click();
  const pane = page.getByTestId("voice-capture-pane");
  await pane.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  expect(new URL(page.url()).searchParams.get("voice")).toBe("1");
  await expect.poll(() => pane.getByTestId("voice-capture-elapsed").textContent()).not.toBe("00:00.00");
  await page.keyboard.press("m");
  await pane.getByRole("status").waitFor();
  await page.getByTestId("voice-live-card").waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-capture-pane.png` });

  // A recording shorter than the least kept audio is dropped by design: stop once there is enough of it.
  await expect
    .poll(async () => (await pane.getByTestId("voice-capture-elapsed").textContent()) ?? "", { timeout: 30_000 })
    .toMatch(/^(00:0[2-9]|00:[1-5]\d|0[1-9]:)/);
  await pane.getByRole("button", { name: "Stop recording" }).click();
  const memoPane = page.locator(".object-pane[data-memo^='rarid/']");
  await memoPane.waitFor({ timeout: 60_000 });
  const firstMemo = await memoPane.getAttribute("data-memo");
  await expect.poll(() => new URL(page.url()).searchParams.get("memo")).toBeTruthy();
  // The recording came back from the double as the memo's audio attachment, with the mark set.
  const player = page.locator(".object-pane .audio-player");
  await player.waitFor();
  expect(await player.getAttribute("data-attachment")).toMatch(/^attachments\//);
  await expect.poll(() => player.locator(".audio-player-mark").count()).toBe(1);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-capture-saved.png` });

  // The shortcut starts the next capture in the same pane; closing asks first, and discarding leaves.
  await page.keyboard.press("Control+Alt+V");
  await pane.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  await pane.getByRole("button", { name: "Close" }).click();
  await page.getByRole("button", { name: "Discard" }).click();
  await expect.poll(() => new URL(page.url()).searchParams.get("voice")).toBeNull();

  // The deep link and the tray reach the page as "open-voice-overlay": it starts a capture too, and a
  // second one while recording only shows the pane again.
  await page.evaluate(() => window.dispatchEvent(new Event("open-voice-overlay")));
  await pane.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  await page.evaluate(() => window.dispatchEvent(new Event("open-voice-overlay")));
  await expect.poll(() => pane.getByTestId("voice-capture-elapsed").textContent()).not.toBe("00:00.00");
  expect(await pane.locator(".voice-capture-state").textContent()).toContain("Recording");
  await pane.getByRole("button", { name: "Stop recording" }).click();
  await expect.poll(() => memoPane.getAttribute("data-memo").catch(() => null), { timeout: 60_000 }).toMatch(/^rarid\//);
  expect(await memoPane.getAttribute("data-memo")).not.toBe(firstMemo);
  await page.context().close();
});
