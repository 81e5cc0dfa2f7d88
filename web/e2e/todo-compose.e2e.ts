// New tasks in Chromium, signed in to a service double of its own: the wide page's capture bar
// with its chip and menu, the new task's reminder presets in the detail, and the narrow page's
// composer. With QUILVANE_SCREENSHOTS set to a folder, the screens go there as todo-capture-*.png
// and todo-composer.png. Dictation runs on Chromium's fake microphone against the double's scripted
// live transcription.
import { expect, it } from "vitest";
import { launchBrowser } from "./browser";
import { signedInSuite } from "./signed-in-app";
import { testUsers } from "../../tests/service/harness.mjs";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

const suite = signedInSuite();

const local = (days: number) => {
  const d = new Date();
  d.setDate(d.getDate() + days);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
};

async function storedTasks() {
  const response = await fetch(`${suite.app.service.url}/lumbrel.api.v1.TodoService/ListTransientTasks`, {
    method: "POST",
    headers: {
      "content-type": "application/json",
      authorization: `Bearer ${await suite.app.service.signIn(testUsers.alice.username, testUsers.alice.password)}`,
    },
    body: JSON.stringify({ localDate: local(0) }),
  });
  return (
    ((await response.json()) as { tasks?: { title: string; plannedDate?: string; reminder?: string; priority?: string }[] }).tasks ?? []
  );
}

it("the capture bar stores the typed line; the detail offers reminder presets", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 1280, height: 800 });
  const input = page.locator(".todo-capture-input");
  await input.waitFor({ timeout: 60_000 });
  await input.fill("明天下午4点 交报告 !高");
  const chip = page.getByTestId("capture-chip");
  await chip.filter({ hasText: "16:00" }).waitFor();
  await chip.click();
  await page.locator(".todo-capture-menu").waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-capture-menu.png` });
  await chip.click();
  await input.press("Enter");
  await page.getByText("交报告").first().waitFor();
  await expect.poll(async () => (await input.inputValue()) === "").toBe(true);
  await expect
    .poll(storedTasks)
    .toEqual([expect.objectContaining({ title: "交报告", plannedDate: local(1), reminder: `${local(1)} 16:00`, priority: "high" })]);

  await page.locator(".todo-page").getByText("交报告").first().click();
  const row = page.locator(".todo-reminder-button");
  await row.waitFor();
  await row.click();
  await page.getByRole("radiogroup").waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-capture-reminder.png` });
  await page.getByRole("radio").nth(4).click();
  await expect.poll(async () => (await storedTasks())[0]?.reminder).toBe(`${local(1)} 08:00`);
  await page.context().close();
});

it("the narrow composer stores a to-do", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 420, height: 800 });
  await page.locator('[data-layout="narrow"]').waitFor({ timeout: 60_000 });
  await page.evaluate(() => window.dispatchEvent(new Event("open-todo-composer")));
  const title = page.locator(".todo-composer-title");
  await title.fill("周五 19:30 交周报 !高");
  await page.locator(".todo-composer-note").fill("附上图表");
  await expect.poll(() => page.locator('.todo-composer-tool[aria-pressed="true"]').count()).toBe(3);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-composer.png` });
  await page.locator(".todo-composer-round").click();
  await page.locator(".todo-composer").waitFor({ state: "detached" });
  await expect.poll(storedTasks).toEqual([expect.objectContaining({ title: "交周报", priority: "high" })]);
  await page.context().close();
});

it("dictation into the composer: the transcript is tidied into the draft and the task stored", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  await suite.app.service.speech({ text: "明天 交周报.", framesPerWord: 3 });
  const withMicrophone = await launchBrowser(["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]);
  try {
    const page = await suite.app.openAs(withMicrophone, "/todo", { width: 420, height: 800 });
    await page.context().grantPermissions(["microphone"]);
    await page.locator('[data-layout="narrow"]').waitFor({ timeout: 60_000 });
    await page.evaluate(() => window.dispatchEvent(new Event("open-todo-composer")));
    await page.locator(".todo-composer-round").click();
    const title = page.locator(".todo-composer-title");
    await expect.poll(() => title.inputValue(), { timeout: 60_000 }).toContain("交周报");
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-composer-dictation.png` });
    await page.locator(".todo-composer-round[data-stop]").click();
    await expect.poll(() => title.inputValue(), { timeout: 60_000 }).toBe("交周报");
    await page.locator(".todo-composer-round").click();
    await page.locator(".todo-composer").waitFor({ state: "detached" });
    await expect.poll(storedTasks).toEqual([expect.objectContaining({ title: "交周报", plannedDate: local(1) })]);
  } finally {
    await withMicrophone.close();
  }
});
