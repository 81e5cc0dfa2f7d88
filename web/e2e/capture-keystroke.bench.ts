// Keystroke to painted frame in the to-do capture bar, whose chip shows what the parser reads on
// every keystroke, on a 200-character line, beside the same keystroke in a plain input holding the
// same line (the reference, measured in the same run). Prints the medians and their ratio.
// Run with `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { serveFixture } from "./fixture-build";

const LINE_CHARS = 200;
const KEYS = 60;
const HEAD = "明天下午4点 交报告 !高 ";
const FILLER = "周五前整理季度报告和 12 号的会议纪要，another note about the budget; ";
const LINE = (HEAD + FILLER.repeat(10)).slice(0, LINE_CHARS - 1);

let browser: Browser;
let fixture: Awaited<ReturnType<typeof serveFixture>>;
let bar: Page;
let reference: Page;
const figures: Record<string, number[]> = { bar: [], reference: [] };

async function openAt(url: string, chip: boolean): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1000, height: 400 } });
  await page.goto(url);
  const input = page.locator("input");
  await input.fill(LINE);
  if (chip) await page.getByTestId("capture-chip").filter({ hasText: "16:00" }).waitFor();
  await input.press("End");
  return page;
}

async function keystroke(page: Page, into: number[]): Promise<void> {
  await page.evaluate(() => void ((window as unknown as { pending: Promise<number> }).pending = window.measureNextKey()));
  await page.keyboard.press("x");
  into.push(await page.evaluate(() => (window as unknown as { pending: Promise<number> }).pending));
  await page.keyboard.press("Backspace");
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? NaN;
};

beforeAll(async () => {
  [browser, fixture] = await Promise.all([launchBrowser(), serveFixture("capture")]);
  bar = await openAt(fixture.url, true);
  reference = await openAt(`${fixture.url}?reference=input`, false);
}, 180_000);

afterAll(async () => {
  const b = median(figures.bar!);
  const r = median(figures.reference!);
  console.log(
    `capture bar keystroke to paint, ${LINE_CHARS}-character line: median ${b.toFixed(1)} ms; ` +
      `plain input ${r.toFixed(1)} ms; ratio ${(b / r).toFixed(2)}; ${figures.bar!.length} keys each`,
  );
  await browser?.close();
  await fixture?.close();
});

describe("capture bar keystroke", () => {
  bench("capture bar, 200-character line", () => keystroke(bar, figures.bar!), { iterations: KEYS, time: 0, warmupIterations: 5 });
  bench("plain input, same line", () => keystroke(reference, figures.reference!), { iterations: KEYS, time: 0, warmupIterations: 5 });
});
