// The to-do page over 10,000 tasks in 2,000 rarid, beside the memo list over the same rarid, in
// Chromium signed in to a service double of the file's own. Printed: first paint (from the start of
// the navigation until the first row is on screen) of each, and the worst frame while each list
// scrolls by a step every animation frame, with the two ratios. Run with `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { waitForQuietNetwork } from "./quiet-network";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const RARID = 2_000;
const TASKS_PER_MEMO = 5;
const SCROLL_MS = 3000;
const STEP_PX = 120;
const FIRST_PAINT_AIM = 1.5;

interface Screen {
  path: string;
  row: string;
  scroller: string;
}
const todo: Screen = { path: "/todo", row: ".todo-row", scroller: "[data-testid=todo-list]" };
const memoList: Screen = { path: "/", row: ".memo-list-row", scroller: "[data-testid=memo-list]" };

const day = (offset: number) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);

/** Five task lines of mixed dates, priorities and states between a title and some prose. */
function memoContent(n: number): string {
  return [
    `Plan ${n} #work/${n % 40}`,
    "",
    "Some prose about the week, with a [link](https://example.test/a) and **bold** words.",
    "",
    `- [ ] call **Ann** about dates ⏫ 📅 ${day((n % 30) - 10)}`,
    `- [ ] book rooms ⏳ ${day(n % 14)}`,
    `- [ ] read chapter ${n} 🛫 ${day((n % 7) - 3)}`,
    `- [x] send the report ✅ ${day(-(n % 5))}`,
    `- [-] old idea ❌ ${day(-(n % 9))}`,
  ].join("\n");
}

let browser: Browser;
let app: SignedInApp;
let page: Page;
const firstPaint: Record<"todo" | "memoList", number[]> = { todo: [], memoList: [] };
const worstFrame: Record<"todo" | "memoList", number[]> = { todo: [], memoList: [] };

/** Milliseconds from the navigation's start until the frame after the first `row` appeared. */
async function paintOf(screen: Screen): Promise<number> {
  // From a blank page: every load starts from nothing but the signed-in context.
  await page.goto("about:blank");
  await page.goto(`${app.pageUrl}${screen.path}`);
  return page.evaluate(
    (row) =>
      new Promise<number>((resolve) => {
        const look = () => {
          if (!document.querySelector(row)) return requestAnimationFrame(look);
          requestAnimationFrame(() => resolve(performance.now()));
        };
        look();
      }),
    screen.row,
  );
}

/** The worst frame work (from the frame's start until the main thread is free again) of a scroll. */
async function worstScrollFrame(screen: Screen): Promise<number> {
  await paintOf(screen);
  // The scroll itself is timed, once the screen has stopped fetching what it asks for on opening.
  await waitForQuietNetwork(page);
  await page.locator(screen.row).nth(3).waitFor({ timeout: 60_000 });
  return page.evaluate(
    ([selector, ms, px]) =>
      new Promise<number>((resolve) => {
        const scroller = document.querySelector<HTMLElement>(selector)!;
        let worst = 0;
        let started = 0;
        const free = new MessageChannel();
        free.port1.onmessage = () => (worst = Math.max(worst, performance.now() - started));
        const end = performance.now() + ms;
        const step = (now: number) => {
          if (now >= end) return setTimeout(() => resolve(worst), 50);
          started = now;
          scroller.scrollBy(0, px);
          free.port2.postMessage(0);
          requestAnimationFrame(step);
        };
        requestAnimationFrame(step);
      }),
    [screen.scroller, SCROLL_MS, STEP_PX] as const,
  );
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;
const worst = (values: number[]) => Math.max(...values);

beforeAll(async () => {
  [app, browser] = await Promise.all([startSignedInApp(), launchBrowser()]);
  await app.service.seed({
    rarid: Array.from({ length: RARID }, (_, n) => ({
      id: `bench-${n}`,
      creator: "alice",
      content: memoContent(n),
      visibility: "PRIVATE",
    })),
  });
  page = await app.openAs(browser, "/", { width: 1280, height: 900 });
  await page.locator(memoList.row).first().waitFor({ timeout: 120_000 });
  // Both screens are opened once before anything is timed.
  await page.goto(`${app.pageUrl}${todo.path}`);
  await page.waitForFunction(() => document.querySelector(".todo-row") && !document.querySelector(".todo-loading"), undefined, {
    timeout: 120_000,
  });
}, 300_000);

afterAll(async () => {
  const ratio = median(firstPaint.todo) / median(firstPaint.memoList);
  console.log(
    `to-do page over ${RARID * TASKS_PER_MEMO} tasks in ${RARID} rarid, beside the memo list:\n` +
      `  first paint: to-do ${median(firstPaint.todo).toFixed(0)} ms, memo list ${median(firstPaint.memoList).toFixed(0)} ms ` +
      `(medians of ${firstPaint.todo.length}); ratio ${ratio.toFixed(2)} (aim: within ${FIRST_PAINT_AIM}: ${ratio <= FIRST_PAINT_AIM ? "met" : "missed"})\n` +
      `  worst scroll frame: to-do ${worst(worstFrame.todo).toFixed(1)} ms, memo list ${worst(worstFrame.memoList).toFixed(1)} ms; ` +
      `ratio ${(worst(worstFrame.todo) / worst(worstFrame.memoList)).toFixed(2)} ` +
      `(medians of ${worstFrame.todo.length} scrolls: to-do ${median(worstFrame.todo).toFixed(1)} ms, ` +
      `memo list ${median(worstFrame.memoList).toFixed(1)} ms, ratio ${(median(worstFrame.todo) / median(worstFrame.memoList)).toFixed(2)})`,
  );
  await browser?.close();
  await app?.close();
});

/** Times both screens in each iteration, one after the other, so that both meet the same load of a busy machine. */
function inTurns(name: string, measure: (screen: Screen) => Promise<number>, into: typeof firstPaint, iterations: number) {
  bench(
    name,
    async () => {
      into.todo.push(await measure(todo));
      into.memoList.push(await measure(memoList));
    },
    { iterations, time: 0, warmupIterations: 0 },
  );
}

describe("to-do page beside the memo list", () => {
  inTurns("first paint, to-do page then memo list", paintOf, firstPaint, 5);
  inTurns("worst scroll frame, to-do page then memo list", worstScrollFrame, worstFrame, 3);
});
