// Completing a task on the to-do page over 10,000 tasks in 2,000 rarid, in Chromium signed in to a
// service double of the file's own: from the tick until the memo's write is answered and the row
// is drawn again, beside the same memo write sent bare from the page (the same request, headers
// and body) in the same run. Run with `npx vitest bench --run e2e/todo-actions.bench.ts`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page, Request } from "playwright-core";
import { launchBrowser } from "./browser";
import { waitForQuietNetwork } from "./quiet-network";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const RARID = 2_000;
const TASKS_PER_MEMO = 5;
const day = (offset: number) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);

function memoContent(n: number): string {
  return [
    `Plan ${n} #work/${n % 40}`,
    "",
    `- [ ] call **Ann** about dates ⏫ 📅 ${day((n % 30) - 10)}`,
    `- [ ] book rooms ⏳ ${day(n % 14)}`,
    `- [ ] read chapter ${n} 🛫 ${day((n % 7) - 3)}`,
    `- [x] send the report ✅ ${day(-(n % 5))}`,
    `- [ ] tidy desk 🔁 every week 📅 ${day(n % 7)}`,
  ].join("\n");
}

let browser: Browser;
let app: SignedInApp;
let page: Page;
let lastWrite: Request | undefined;
const complete: number[] = [];
const bare: number[] = [];

const isUpdateMemo = (request: Request) => request.url().endsWith("/MemoService/UpdateMemo");

/** Ticks the first open task in view; answers the milliseconds until its memo's write is answered and the row is drawn again. */
async function completeOne(): Promise<number> {
  return page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        // A full resource timing buffer takes no further entries.
        performance.clearResourceTimings();
        const box = document.querySelector<HTMLButtonElement>('.todo-check[aria-checked="false"]')!;
        const started = performance.now();
        const written = () =>
          performance
            .getEntriesByType("resource")
            .some(
              (e) =>
                e.name.endsWith("/MemoService/UpdateMemo") && e.startTime >= started && (e as PerformanceResourceTiming).responseEnd > 0,
            );
        const look = () => {
          if ((box.isConnected && box.getAttribute("aria-checked") !== "true") || !written()) return requestAnimationFrame(look);
          requestAnimationFrame(() => resolve(performance.now() - started));
        };
        box.click();
        look();
      }),
  );
}

/** The last completion's write sent again from the page as it stands. */
async function bareWrite(): Promise<number> {
  const request = lastWrite!;
  const headers = Object.fromEntries(Object.entries(request.headers()).filter(([name]) => !name.startsWith(":")));
  return page.evaluate(
    async ([url, headers, body]) => {
      const at = performance.now();
      const answer = await fetch(url, { method: "POST", headers, body, credentials: "include" });
      await answer.text();
      return performance.now() - at;
    },
    [request.url(), headers, request.postData() ?? ""] as const,
  );
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

beforeAll(async () => {
  [app, browser] = await Promise.all([startSignedInApp("todo-actions-bench"), launchBrowser()]);
  await app.service.seed({
    rarid: Array.from({ length: RARID }, (_, n) => ({ id: `act-${n}`, creator: "alice", content: memoContent(n), visibility: "PRIVATE" })),
  });
  page = await app.openAs(browser, "/todo", { width: 1280, height: 900 });
  await page.waitForFunction(() => document.querySelector(".todo-check") && !document.querySelector(".todo-loading"), undefined, {
    timeout: 120_000,
  });
  // Timed once the page has stopped fetching what it asks for on opening.
  await waitForQuietNetwork(page, 180_000);
  page.on("request", (request) => {
    if (isUpdateMemo(request)) lastWrite = request;
  });
  // One completion before anything is timed.
  await completeOne();
}, 300_000);

afterAll(async () => {
  console.log(
    `completing a task on the to-do page over ${RARID * TASKS_PER_MEMO} tasks in ${RARID} rarid:\n` +
      `  tick to memo written and row drawn ${median(complete).toFixed(1)} ms, the same memo write sent bare ${median(bare).toFixed(1)} ms ` +
      `(medians of ${complete.length}); ratio ${(median(complete) / median(bare)).toFixed(2)}`,
  );
  await browser?.close();
  await app?.close();
});

describe("completing a task beside a bare memo write", () => {
  const runs = { iterations: 15, time: 0, warmupIterations: 0 };
  bench("complete one task", async () => void complete.push(await completeOne()), runs);
  bench("the same memo write, bare", async () => void bare.push(await bareWrite()), runs);
});
