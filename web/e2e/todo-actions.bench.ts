// The to-do page's writes and its detail over 10,000 tasks in 2,000 rarid, in Chromium signed in to a
// service double of the file's own, each beside a reference measured in the same run:
// - completing a task, from the tick until the task is no longer drawn open, beside a plain edit of
//   the same memo in the memo side pane (through the memo editor's own write), from "Save" until
//   the pane shows the new text. Both writes are local-first: the memo's local row is written and
//   the service's copy follows with the next sync, so neither waits for the service;
// - opening a task's detail pane, from the click until the pane shows the task, beside opening the
//   memo side pane of the same memo, from the address change until the pane shows the memo.
// Run with `npx vitest bench --run e2e/todo-actions.bench.ts`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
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
    `- [ ] call Ann about plan ${n} ⏫ 📅 ${day((n % 30) - 10)}`,
    `- [ ] book rooms ⏳ ${day(n % 14)}`,
    `- [ ] read chapter ${n} 🛫 ${day((n % 7) - 3)}`,
    `- [x] send the report ✅ ${day(-(n % 5))}`,
    `- [ ] tidy desk 🔁 every week 📅 ${day(n % 7)}`,
  ].join("\n");
}

let browser: Browser;
let app: SignedInApp;
let todo: Page;
let memoScreen: Page;
const figures = { complete: [] as number[], edit: [] as number[], detail: [] as number[], pane: [] as number[] };

/** The memo number of the first open "call Ann about plan N" task drawn, skipping `skip` of them. */
const chapterTask = (page: Page, skip = 0) =>
  page.evaluate((skip) => {
    const boxes = [...document.querySelectorAll<HTMLElement>('.todo-wide-row .todo-check[aria-checked="false"]')];
    const box = boxes.filter((b) => /^call Ann about plan \d+$/.test(b.getAttribute("aria-label") ?? ""))[skip];
    return Number(box!.getAttribute("aria-label")!.slice("call Ann about plan ".length));
  }, skip);

declare global {
  interface Window {
    /** Resolves a frame after `done()` first holds; rejects after 60 s. */
    drawnAfter(since: number, done: () => boolean): Promise<number>;
  }
}

/** Gives the page `drawnAfter`. */
const defineDrawnAfter = (page: Page) =>
  page.evaluate(() => {
    window.drawnAfter = (since, done) =>
      new Promise((resolve, reject) => {
        const look = () => {
          if (performance.now() - since > 60_000) reject(new Error("not drawn after 60 s"));
          else if (done()) requestAnimationFrame(() => resolve(performance.now() - since));
          else requestAnimationFrame(look);
        };
        look();
      });
  });

async function completeOne(): Promise<number> {
  const n = await chapterTask(todo);
  return todo.evaluate((n) => {
    const text = `call Ann about plan ${n}`;
    const open = () => document.querySelector<HTMLElement>(`.todo-wide-row .todo-check[aria-checked="false"][aria-label="${text}"]`);
    const started = performance.now();
    open()!.click();
    return window.drawnAfter(started, () => !open());
  }, n);
}

/** Opens memo `n` in the memo side pane by its address, as a link into the workspace does. */
const openPane = (n: number) =>
  memoScreen.evaluate((n) => {
    const selector = `.object-pane[data-memo="rarid/act-${n}"] .object-pane-body`;
    const started = performance.now();
    history.pushState(null, "", `/?memo=act-${n}`);
    dispatchEvent(new PopStateEvent("popstate"));
    return new Promise<number>((resolve) => {
      const look = () =>
        document.querySelector(selector)?.textContent?.includes(`Plan ${n}`)
          ? requestAnimationFrame(() => resolve(performance.now() - started))
          : requestAnimationFrame(look);
      look();
    });
  }, n);

/** A plain edit of memo `n` in its side pane: a word added at the end, then "Save". */
async function editOne(n: number): Promise<number> {
  await openPane(n);
  const pane = memoScreen.locator(`.object-pane[data-memo="rarid/act-${n}"]`);
  await pane.getByRole("button", { name: "Edit", exact: true }).click();
  await pane.locator(".cm-content").click();
  await memoScreen.keyboard.press("Control+Home");
  await memoScreen.keyboard.type("ok ");
  return memoScreen.evaluate((n) => {
    const pane = document.querySelector(`.object-pane[data-memo="rarid/act-${n}"]`)!;
    const started = performance.now();
    pane.querySelector<HTMLButtonElement>(".memo-composer-save")!.click();
    return window.drawnAfter(started, () => !pane.querySelector(".cm-content") && pane.textContent!.includes(`ok Plan ${n}`));
  }, n);
}

let opened = 0;
async function openDetail(): Promise<number> {
  const n = await chapterTask(todo, opened++ % 8);
  figures.pane.push(await openPane(n));
  return todo.evaluate((n) => {
    const text = `call Ann about plan ${n}`;
    const row = document.querySelector(`.todo-check[aria-label="${text}"]`)!.closest<HTMLElement>(".todo-wide-row")!;
    const started = performance.now();
    row.click();
    return new Promise<number>((resolve) => {
      const look = () =>
        document.querySelector(`.todo-detail[aria-label="${text}"]`)
          ? requestAnimationFrame(() => resolve(performance.now() - started))
          : requestAnimationFrame(look);
      look();
    });
  }, n);
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;
const pair = (label: string, a: number[], b: number[], names: [string, string]) =>
  `${label}: ${names[0]} ${median(a).toFixed(1)} ms, ${names[1]} ${median(b).toFixed(1)} ms (medians of ${a.length}); ratio ${(median(a) / median(b)).toFixed(2)}`;

/** Vitest's bench runner drops a failure without a word: say it, then fail. */
const said = (run: () => Promise<void>) => async (): Promise<void> => {
  try {
    await run();
  } catch (error) {
    console.error("[todo-actions.bench]", error);
    throw error;
  }
};

beforeAll(
  said(async () => {
    [app, browser] = await Promise.all([startSignedInApp(), launchBrowser()]);
    await app.service.seed({
      rarid: Array.from({ length: RARID }, (_, n) => ({
        id: `act-${n}`,
        creator: "alice",
        content: memoContent(n),
        visibility: "PRIVATE",
      })),
    });
    // Completing asks for no thought, so each completion leaves no prompt behind it.
    const quiet = async (path: string) => {
      const page = await app.openAs(browser, path, { width: 1400, height: 900 });
      await page.evaluate(() => localStorage.setItem("lumbrel-ask-result-on-complete", "0"));
      return page;
    };
    [todo, memoScreen] = await Promise.all([quiet("/todo"), quiet("/")]);
    await todo.reload();
    await todo.waitForFunction(
      () => document.querySelector(".todo-wide-row .todo-check") && !document.querySelector(".todo-loading"),
      undefined,
      {
        timeout: 180_000,
      },
    );
    await memoScreen.locator(".memo-list-row").first().waitFor({ timeout: 180_000 });
    await Promise.all([defineDrawnAfter(todo), defineDrawnAfter(memoScreen)]);
    // Timed once the pages have stopped fetching what they ask for on opening.
    await Promise.all([waitForQuietNetwork(todo, 240_000), waitForQuietNetwork(memoScreen, 240_000)]);
  }),
  600_000,
);

afterAll(async () => {
  console.log(
    `the to-do page over ${RARID * TASKS_PER_MEMO} tasks in ${RARID} rarid:\n  ` +
      pair("writes", figures.complete, figures.edit, ["completing a task", "a plain edit of the same memo in its side pane"]) +
      "\n  " +
      pair("opening", figures.detail, figures.pane, ["the task's detail pane", "the memo side pane of the same memo"]),
  );
  await browser?.close();
  await app?.close();
});

describe("the to-do page beside the memo screens", () => {
  const runs = { iterations: 5, time: 0, warmupIterations: 0 };
  bench(
    "complete a task, then edit its memo plainly",
    said(async () => {
      const n = await chapterTask(todo);
      figures.complete.push(await completeOne());
      figures.edit.push(await editOne(n));
    }),
    runs,
  );
  bench(
    "open a task's detail, and its memo's side pane",
    said(async () => void figures.detail.push(await openDetail())),
    runs,
  );
});
