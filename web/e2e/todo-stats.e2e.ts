// The to-do statistics page in Chromium, signed in to a service double of its own: the range read
// from the address, the cards drawn from the tasks of the user's rarid, and the range choice written
// back without a new history entry. With QUILVANE_SCREENSHOTS set to a folder, the page goes there as
// todo-stats.png.
import { expect, it } from "vitest";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

const suite = signedInSuite();

const day = (offset: number) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);

it("reads the range from the address and writes the chosen one in its place", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  const done = [0, 0, -1, -2, -2, -3, -5, -8, -13, -20, -40, -100].map((offset, i) => `- [x] finished ${i} ✅ ${day(offset)}`);
  await suite.app.service.seed({
    rarid: [
      {
        id: "stats-tasks",
        creator: "alice",
        content: ["Work", "", ...done, `- [ ] late report ⏫ 📅 ${day(-4)}`, `- [ ] today's call 📅 ${day(0)}`, "- [ ] someday"].join("\n"),
        visibility: "PRIVATE",
      },
    ],
  });
  const page = await suite.app.openAs(suite.browser, "/todo/stats?range=14", { width: 1280, height: 900 });
  const thirty = page.getByRole("button", { name: "30 days" });
  await expect.poll(() => thirty.getAttribute("aria-pressed")).toBe("true");
  await page.locator(".stats-chart-bar").first().waitFor({ timeout: 60_000 });
  const card = (label: string) => page.locator(".stats-snapshot-card", { hasText: label }).locator(".stats-snapshot-value");
  // The double's own fixture adds one open task ("buy bread").
  await expect.poll(() => card("Open").textContent()).toBe("4");
  await expect.poll(() => card("Overdue").textContent()).toBe("1");
  await expect.poll(() => card("Done today").textContent()).toBe("2");
  await expect.poll(() => page.locator(".stats-heat-month .stats-heat-cell").count()).toBe(30);

  const entries = await page.evaluate(() => history.length);
  await page.getByRole("button", { name: "1 year" }).click();
  await expect.poll(() => new URL(page.url()).searchParams.get("range")).toBe("365");
  await expect.poll(() => page.evaluate(() => history.length)).toBe(entries);
  await page.locator(".stats-heat-weeks.is-year").waitFor();
  await expect.poll(() => page.locator(".stats-chart-bar").count()).toBeGreaterThanOrEqual(3);
  await page.getByRole("button", { name: "30 days" }).click();
  await page.locator(".stats-heat-month").waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/todo-stats.png`, fullPage: true });
  await page.context().close();
});
