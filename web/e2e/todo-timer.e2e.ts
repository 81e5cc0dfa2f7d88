// The focus timer across two windows of one profile in Chromium, signed in to a service double of
// its own, in the narrow layout where the timer's bar shows: a record written in one window shows
// in the other through the "storage" event, a pause in one reaches the other, a reload keeps the
// timer, and finishing it in one ends it in both. And a start from the wide layout's task detail,
// whose timer the narrow layout's bar opens on the focus screen.
import { expect, it } from "vitest";
import type { Page } from "playwright-core";
import { signedInSuite } from "./signed-in-app";

const suite = signedInSuite();

const bar = (page: Page) => page.getByTestId("todo-run-bar");
const state = (page: Page) => bar(page).locator(".todo-run-state").getAttribute("data-running");

it("shares one timer between two windows", { timeout: 180_000 }, async () => {
  await suite.app.service.reset();
  await suite.app.service.seed({
    rarid: [{ id: "timed", creator: "alice", content: "Focus\n\n- [ ] write the report", visibility: "PRIVATE" }],
  });
  const first = await suite.app.openAs(suite.browser, "/todo", { width: 700, height: 900 });
  const second = await first.context().newPage();
  await second.goto(`${suite.app.pageUrl}/todo`);
  for (const page of [first, second]) await page.getByText("write the report").first().waitFor({ timeout: 60_000 });

  // A timer of ten minutes ago, as a start in the first window stores it.
  await first.evaluate(() => {
    const at = Date.now() - 600_000;
    const record = {
      v: 1,
      taskKey: "rarid/timed:0",
      memoName: "rarid/timed",
      taskIndex: 0,
      text: "write the report",
      startedAt: at,
      accumulatedMs: 0,
      resumedAt: at,
      updatedAt: at,
    };
    localStorage.setItem("quilvane.todo.running.v1", JSON.stringify(record));
  });
  await expect.poll(() => state(second)).toBe("true");
  await expect.poll(() => bar(second).locator(".todo-run-elapsed").textContent()).toMatch(/^10:0\d$/);

  await first.reload();
  await expect.poll(() => state(first)).toBe("true");
  await bar(second).getByRole("button", { name: "Pause" }).click();
  await expect.poll(() => state(first)).toBe("false");
  await second.reload();
  await expect.poll(() => state(second)).toBe("false");

  await bar(first).getByRole("button", { name: "Finish" }).click();
  await expect.poll(() => bar(second).count()).toBe(0);
  await expect.poll(() => bar(first).count()).toBe(0);
  await expect.poll(() => first.evaluate(() => localStorage.getItem("quilvane.todo.running.v1"))).toBeNull();
  await first.context().close();
});

it("starts from the task detail and opens the focus screen from the narrow bar", { timeout: 180_000 }, async () => {
  await suite.app.service.reset();
  await suite.app.service.seed({
    rarid: [{ id: "timed", creator: "alice", content: "Focus\n\n- [ ] write the report", visibility: "PRIVATE" }],
  });
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 1100, height: 800 });
  await page.locator(".todo-row-title", { hasText: "write the report" }).click();
  const detail = page.locator('.todo-detail[aria-label="write the report"]');
  await detail.getByRole("button", { name: "Start “write the report”" }).click();
  await expect.poll(() => detail.locator(".todo-run-state").getAttribute("data-running")).toBe("true");
  await page.screenshot({ path: `${process.env.QUILVANE_SCREENSHOTS ?? "/tmp"}/todo-timer-detail.png` });

  await page.setViewportSize({ width: 420, height: 800 });
  await bar(page).getByRole("button", { name: "Open focus screen" }).click();
  const focus = page.getByRole("dialog", { name: "write the report" });
  await expect.poll(() => focus.getAttribute("data-running")).toBe("true");
  await expect.poll(() => focus.textContent()).toMatch(/ends automatically after 8 hours/);
  await page.screenshot({ path: `${process.env.QUILVANE_SCREENSHOTS ?? "/tmp"}/todo-focus-screen.png` });
  await page.keyboard.press("Escape");
  await expect.poll(() => focus.count()).toBe(0);
  await expect.poll(() => state(page)).toBe("true");
  await page.context().close();
});
