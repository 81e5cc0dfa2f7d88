// From the end of the voice polish's stream (its `done`) to the tidied text painted with its inline
// difference in the composer, beside a plain replacement of the editor's text with the same text, in
// Chromium (a fake microphone) signed in to a service double of the file's own. Each round dictates
// into a composer that already holds a line: the live transcription of the double reads its script,
// the interpreter finds no command, the words are written down and tidied. The stream's end is the
// polish request's response end (the double closes the stream right after `done`); the paint is the
// frame after the tidied text is in the editor. Run with `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import { chromium, type Browser, type Page } from "playwright-core";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const SPOKEN = "we meet on monday at nine to go over the budget.";
const POLISHED = Array.from({ length: 40 }, (_, i) => `Point ${i}: the budget review moves to Monday at nine.`).join("\n");

let browser: Browser;
let app: SignedInApp;
let page: Page;
const figures: Record<"polish" | "plain", number[]> = { polish: [], plain: [] };

/** Dictates once; answers milliseconds from the polish stream's end to the frame after the tidied text. */
async function dictateOnce(): Promise<number> {
  await page.goto("about:blank");
  await page.goto(`${app.pageUrl}/`);
  const editor = page.locator(".cm-content").first();
  await editor.click();
  await page.keyboard.type("Existing line");
  await page.evaluate((marker) => {
    performance.clearResourceTimings();
    const w = window as unknown as { __painted?: Promise<number> };
    w.__painted = new Promise((resolve) => {
      const watch = new MutationObserver(() => {
        if (!document.querySelector(".cm-diff-inserted") || !document.querySelector(".cm-content")?.textContent?.includes(marker)) return;
        watch.disconnect();
        requestAnimationFrame(() => resolve(performance.now()));
      });
      watch.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    });
  }, "Point 39");
  await page.getByRole("button", { name: "Voice", exact: true }).click();
  // The double's live transcription reads its script out as the microphone's frames arrive.
  await page.locator(".voice-edit-live", { hasText: "budget" }).waitFor({ timeout: 60_000 });
  await page.getByRole("button", { name: "Stop recording" }).click();
  return page.evaluate(async () => {
    const painted = await Promise.race([
      (window as unknown as { __painted: Promise<number> }).__painted,
      new Promise<number>((r) => setTimeout(() => r(-1), 20000)),
    ]);
    if (painted < 0) throw new Error("never painted: " + document.querySelector(".memo-composer")?.textContent);
    // The browser files the request's timing entry a moment after the body ended.
    const entry = () =>
      performance.getEntriesByType("resource").find((e) => e.name.includes("/api/v1/ai/voice/polish")) as
        PerformanceResourceTiming | undefined;
    for (let i = 0; i < 100 && !entry(); i++) await new Promise((r) => setTimeout(r, 50));
    const polish = entry();
    if (!polish) throw new Error("the polish request left no timing entry");
    return painted - polish.responseEnd;
  });
}

/** The same text put into the editor as one replacement; answers milliseconds to the frame after it. */
async function plainOnce(): Promise<number> {
  return page.evaluate(async (text) => {
    // The editor's view, found as CodeMirror's own findFromDOM does.
    const content = document.querySelector(".cm-content") as unknown as {
      cmTile: { root: { view: { state: { doc: { length: number } }; dispatch(transaction: unknown): void } } };
    };
    const view = content.cmTile.root.view;
    const start = performance.now();
    view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: `Existing line\n\n${text} again` } });
    return new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now() - start)));
  }, POLISHED);
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

beforeAll(async () => {
  [app, browser] = await Promise.all([
    startSignedInApp(),
    chromium.launch({
      executablePath: "/usr/bin/chromium",
      args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"],
    }),
  ]);
  await app.service.speech({ text: SPOKEN, framesPerWord: 1 });
  await app.service.voiceAi({ done: { note: POLISHED } });
  page = await app.openAs(browser, "/", { width: 1100, height: 900 });
  await page.context().grantPermissions(["microphone"]);
  await dictateOnce();
}, 300_000);

afterAll(async () => {
  console.log(
    `voice polish, from the stream's done to the tidied text painted with its difference, beside a plain replacement of the same text:\n` +
      `  polish ${median(figures.polish).toFixed(1)} ms, plain ${median(figures.plain).toFixed(1)} ms (medians of ${figures.polish.length})`,
  );
  await browser?.close();
  await app?.close();
});

describe("polish done to diff painted beside a plain replacement", () => {
  const once = { iterations: 5, time: 0, warmupIterations: 0 };
  bench("polish done to diff painted", async () => void figures.polish.push(await dictateOnce()), once);
  bench("plain replacement painted", async () => void figures.plain.push(await plainOnce()), once);
});
