// The to-do statistics page for a year over 10,000 tasks in 2,000 rarid (half of them done, on days
// spread over the year), beside the to-do page over the same tasks, in Chromium signed in to a
// service double of the file's own. Printed: the first paint of each (from the start of the
// navigation until the frame after the page's first figures are on screen: the year's chart on the
// statistics page, the first row on the to-do page) and their ratio. Run with `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const RARID = 2_000;
const TASKS_PER_MEMO = 5;

const stats = { path: "/todo/stats?range=365", shown: ".stats-chart-bar" };
const todo = { path: "/todo", shown: ".todo-row" };

const day = (offset: number) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);

/** Five tasks; memo n holds 3 done ones when n is even and 2 when odd, so half of all are done. */
function memoContent(n: number): string {
  const lines = Array.from({ length: TASKS_PER_MEMO }, (_, k) => {
    const seed = n * TASKS_PER_MEMO + k;
    const done = k < (n % 2 === 0 ? 3 : 2);
    const priority = ["⏫ ", "🔼 ", "🔽 ", ""][seed % 4];
    return done
      ? `- [x] finished ${seed} ${priority}📅 ${day(-(seed % 360) - (seed % 3))} ✅ ${day(-(seed % 360))}`
      : `- [ ] open ${seed} ${priority}📅 ${day((seed % 40) - 20)}`;
  });
  return [`Plan ${n}`, "", ...lines].join("\n");
}

let browser: Browser;
let app: SignedInApp;
let page: Page;
const firstPaint: Record<"stats" | "todo", number[]> = { stats: [], todo: [] };

/** Milliseconds from the navigation's start until the frame after `shown` appeared. */
async function paintOf(screen: { path: string; shown: string }): Promise<number> {
  await page.goto("about:blank");
  await page.goto(`${app.pageUrl}${screen.path}`);
  await page.waitForSelector(screen.shown, { timeout: 120_000 });
  return page.evaluate(() => new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

beforeAll(async () => {
  [app, browser] = await Promise.all([startSignedInApp(), launchBrowser()]);
  await app.service.seed({
    rarid: Array.from({ length: RARID }, (_, n) => ({
      id: `stats-bench-${n}`,
      creator: "alice",
      content: memoContent(n),
      visibility: "PRIVATE",
    })),
  });
  page = await app.openAs(browser, "/", { width: 1280, height: 900 });
  // Both pages are opened once before anything is timed.
  for (const screen of [todo, stats]) await paintOf(screen);
}, 300_000);

afterAll(async () => {
  const ratio = median(firstPaint.stats) / median(firstPaint.todo);
  console.log(
    `to-do stats for a year over ${RARID * TASKS_PER_MEMO} tasks (half done) in ${RARID} rarid, beside the to-do page:\n` +
      `  first paint: stats ${median(firstPaint.stats).toFixed(0)} ms, to-do page ${median(firstPaint.todo).toFixed(0)} ms ` +
      `(medians of ${firstPaint.stats.length}); ratio ${ratio.toFixed(2)}`,
  );
  await browser?.close();
  await app?.close();
});

describe("to-do stats beside the to-do page", () => {
  const once = { iterations: 5, time: 0, warmupIterations: 0 };
  bench("to-do stats first paint (1 year)", async () => void firstPaint.stats.push(await paintOf(stats)), once);
  bench("to-do page first paint", async () => void firstPaint.todo.push(await paintOf(todo)), once);
});
