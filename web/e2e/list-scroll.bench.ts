// Scrolling the home list over a mirror of 100,000 rarid in Chromium: the list scrolls by a step every
// animation frame for a few seconds. Printed as median, p95 and worst: the time between frames
// (requestAnimationFrame timestamps; 16.7 ms is every frame of a 60 Hz display), each frame's work (from
// its start until the main thread is free again; target under 16 ms) and the long tasks seen, beside the
// same scroll over bare rows of the cards' height (the reference, measured in the same run). Run with
// `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { serveFixture } from "./fixture-build";

const SCROLL_MS = 3000;
/** A quick wheel flick: this many pixels every frame (7,200 px a second, half a card a frame). */
const STEP_PX = 120;
const TARGET_MS = 16;

interface Run {
  frames: number[];
  work: number[];
  longTasks: number[];
}

let browser: Browser;
let fixture: Awaited<ReturnType<typeof serveFixture>>;
let cards: Page;
let bare: Page;
let rowHeight = 0;
const figures: Record<"cards" | "back" | "bare", Run> = {
  cards: { frames: [], work: [], longTasks: [] },
  back: { frames: [], work: [], longTasks: [] },
  bare: { frames: [], work: [], longTasks: [] },
};

async function open(query: string): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(`${fixture.url}${query}`);
  await page.waitForFunction(() => window.listReady && document.querySelectorAll(".memo-list-row").length > 3, undefined, {
    timeout: 120_000,
  });
  // Let the first page settle (fonts, the first cards) before any scroll is timed.
  await page.waitForTimeout(1000);
  return page;
}

async function scroll(page: Page, px: number, into: Run): Promise<void> {
  const run = await page.evaluate(([ms, step]) => window.scrollRun(ms, step), [SCROLL_MS, px] as const);
  into.frames.push(...run.frames);
  into.work.push(...run.work);
  into.longTasks.push(...run.longTasks);
}

const at = (values: number[], share: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))] ?? NaN;
};
const spread = (values: number[]) =>
  `median ${at(values, 0.5).toFixed(1)}, p95 ${at(values, 0.95).toFixed(1)}, worst ${at(values, 1).toFixed(1)} ms`;
const summary = (what: string, run: Run) =>
  `${what}: frame work ${spread(run.work)}; between frames ${spread(run.frames)}; ` +
  `long tasks ${run.longTasks.length}, worst ${run.longTasks.length ? at(run.longTasks, 1).toFixed(0) : 0} ms`;

beforeAll(async () => {
  [browser, fixture] = await Promise.all([launchBrowser(), serveFixture("list")]);
  cards = await open("");
  // The reference draws rows as tall as the cards are on the whole.
  rowHeight = await cards.evaluate(() => {
    const heights = [...document.querySelectorAll<HTMLElement>(".memo-list-row")].map((row) => row.offsetHeight).sort((a, b) => a - b);
    return heights[Math.floor(heights.length / 2)]!;
  });
  bare = await open(`?bare=${rowHeight - 12}`);
}, 300_000);

afterAll(async () => {
  console.log(
    `list scroll, ${STEP_PX} px a frame over 100,000 rarid (target: every frame under ${TARGET_MS} ms):\n` +
      `  ${summary("memo cards", figures.cards)}\n` +
      `  ${summary("memo cards, back over rows already drawn", figures.back)}\n` +
      `  ${summary(`bare rows of ${rowHeight} px (reference)`, figures.bare)}\n` +
      `  worst frame work ${at(figures.cards.work, 1).toFixed(1)} ms (target under ${TARGET_MS} ms: ${at(figures.cards.work, 1) < TARGET_MS ? "met" : "missed"}); ` +
      `cards/reference ${(at(figures.cards.work, 1) / at(figures.bare.work, 1)).toFixed(2)}`,
  );
  await browser?.close();
  await fixture?.close();
});

describe("list scroll", () => {
  bench("memo cards", () => scroll(cards, STEP_PX, figures.cards), { iterations: 3, time: 0, warmupIterations: 0 });
  bench("memo cards, back up", () => scroll(cards, -STEP_PX, figures.back), { iterations: 1, time: 0, warmupIterations: 0 });
  bench("bare rows", () => scroll(bare, STEP_PX, figures.bare), { iterations: 3, time: 0, warmupIterations: 0 });
});
