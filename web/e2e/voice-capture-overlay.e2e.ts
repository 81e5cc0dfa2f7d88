// The narrow layout's voice capture in Chromium with its fake microphone, in a window 420 px wide,
// signed in to a service double of the file's own: the quick-create menu's voice entry opens the
// full-page capture recording at once; the stop saves a new memo, the overlay closes and the memo
// heads the list.
import { expect, it } from "vitest";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;
const SPOKEN = "ring the framer about the oak frames";

const suite = signedInSuite(["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]);

it("records in the full-page overlay from the narrow entry and saves a memo at the stop", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  await suite.app.service.speech({ text: SPOKEN });
  const page = await suite.app.openAs(suite.browser, "/", { width: 420, height: 860 });
  await page.context().grantPermissions(["microphone"]);
  await page.getByRole("button", { name: "New" }).click();
  await page.getByRole("menuitem", { name: "Voice note" }).click();

  const overlay = page.getByRole("dialog", { name: "Voice note" });
  await overlay.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  expect(await page.getByTestId("voice-capture-pane").count()).toBe(0);
  expect(new URL(page.url()).searchParams.get("voice")).toBeNull();
  // A recording shorter than the least kept audio is dropped by design: stop once there is enough of it.
  await expect
    .poll(async () => (await overlay.getByTestId("voice-capture-elapsed").textContent()) ?? "", { timeout: 30_000 })
    .toMatch(/^(00:0[2-9]|00:[1-5]\d|0[1-9]:)/);
  // The whole sentence is heard (the double reads a word every three frames) before the stop.
  await overlay.locator(".voice-capture-paper", { hasText: SPOKEN }).waitFor({ timeout: 60_000 });
  await overlay.getByRole("button", { name: "Mark" }).click();
  await overlay.getByRole("status").waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-capture-overlay.png` });

  await overlay.getByRole("button", { name: "Stop recording" }).click();
  await overlay.waitFor({ state: "detached", timeout: 60_000 });
  const memo = page.locator(".memo-view", { hasText: SPOKEN });
  await memo.first().waitFor({ timeout: 60_000 });
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-capture-overlay-saved.png` });
  await page.context().close();
});
