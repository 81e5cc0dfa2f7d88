// Keystroke to painted character in the composer on a 200 KB memo, beside the same keystroke in
// a plain text area holding the same text (the reference, measured in the same run). Prints the
// medians, their ratio and the 16 ms target. Run with `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { serveFixture } from "./fixture-build";

const MEMO_CHARS = 200 * 1024;
const KEYS = 60;
const TARGET_MS = 16;

let browser: Browser;
let fixture: Awaited<ReturnType<typeof serveFixture>>;
let composer: Page;
let reference: Page;
const figures: Record<string, number[]> = { composer: [], reference: [] };

async function openAt(url: string, editable: string): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(url);
  await page.locator(editable).click();
  // Type in the middle of the text, where marks are hidden and shown around the caret.
  await page.keyboard.press("Control+End");
  for (let i = 0; i < 3; i++) await page.keyboard.press("PageUp");
  return page;
}

async function keystroke(page: Page, into: number[]): Promise<void> {
  await page.evaluate(() => void ((window as unknown as { pending: Promise<number> }).pending = window.measureNextKey()));
  await page.keyboard.press("x");
  into.push(await page.evaluate(() => (window as unknown as { pending: Promise<number> }).pending));
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] ?? NaN;
};

beforeAll(async () => {
  [browser, fixture] = await Promise.all([launchBrowser(), serveFixture("editor")]);
  composer = await openAt(`${fixture.url}?seed=${MEMO_CHARS}`, ".cm-content");
  reference = await openAt(`${fixture.url}?seed=${MEMO_CHARS}&reference=textarea`, "textarea");
}, 180_000);

afterAll(async () => {
  const c = median(figures.composer!);
  const r = median(figures.reference!);
  console.log(
    `editor keystroke to paint, ${MEMO_CHARS / 1024} KB memo: median ${c.toFixed(1)} ms (target <= ${TARGET_MS} ms: ${c <= TARGET_MS ? "met" : "missed"}); ` +
      `plain text area ${r.toFixed(1)} ms; ratio ${(c / r).toFixed(2)}; ${figures.composer!.length} keys each`,
  );
  await browser?.close();
  await fixture?.close();
});

describe("editor keystroke", () => {
  bench("composer, 200 KB memo", () => keystroke(composer, figures.composer!), { iterations: KEYS, time: 0, warmupIterations: 5 });
  bench("plain text area, same text", () => keystroke(reference, figures.reference!), { iterations: KEYS, time: 0, warmupIterations: 5 });
});
