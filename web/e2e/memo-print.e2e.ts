// Printing a memo from the side pane, in Chromium, signed in to a service double of the file's own:
// with the print preview open, the page printed under print media is the memo sheet alone, on A4,
// with the memo's text (Chinese included), its picture, and nothing of the sidebar, the list or the
// pane. The PDF is read back with poppler's pdfinfo, pdftotext and pdfimages.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, expect, it } from "vitest";
import type { Browser } from "playwright-core";
import { solidPng } from "../../tests/service/lib/png.mjs";
import { launchBrowser } from "./browser";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

let browser: Browser;
let app: SignedInApp;
const work = mkdtempSync(join(tmpdir(), "quilvane-memo-print-"));

beforeAll(async () => {
  app = await startSignedInApp();
  browser = await launchBrowser();
}, 240_000);
afterAll(async () => {
  await browser?.close();
  await app?.close();
  rmSync(work, { recursive: true, force: true });
});

// Long enough for more than one page: the last line must not be cut off by the page's own scrolling.
const PARAGRAPHS = Array.from({ length: 40 }, (_, i) => `第${i + 1}段：海边的风很大 and the tide came in.`);
const CONTENT = [
  "# 旅行笔记 Trip notes",
  "",
  "<!--img:attachments/print-pic-->",
  "",
  ...PARAGRAPHS.flatMap((p) => [p, ""]),
  "终点 The end.",
].join("\n");

const poppler = (tool: string, ...args: string[]) => execFileSync(tool, args, { encoding: "utf8" });
const occurrences = (text: string, part: string) => text.split(part).length - 1;

it("prints only the memo sheet of the preview, on A4 pages", { timeout: 120_000 }, async () => {
  await app.service.reset();
  await app.service.seed({
    rarid: [{ id: "print-me", creator: "alice", content: CONTENT, visibility: "PRIVATE" }],
    attachments: [
      {
        id: "print-pic",
        creator: "alice",
        filename: "pic.png",
        type: "image/png",
        memo: "rarid/print-me",
        contentBase64: solidPng(320, 200, [40, 120, 200]).toString("base64"),
      },
    ],
  });
  const page = await app.openAs(browser, "/?memo=print-me", { width: 1280, height: 900 });
  const pane = page.locator(".object-pane");
  await pane.locator(".memo-content h1").waitFor({ timeout: 15_000 });
  // What must stay out of the print is on screen.
  const outside = ["Random Review", "Errands", "First memo", "Edit"];
  for (const text of outside) await page.getByText(text).first().waitFor();

  await pane.locator(".object-pane-header").getByRole("button", { name: "More" }).click();
  await page.getByRole("menuitem", { name: "Print…" }).click();
  const preview = page.getByRole("dialog", { name: "Print…" });
  await preview
    .locator(".memo-print-sheet img")
    .evaluate((img: HTMLImageElement) =>
      img.complete ? undefined : new Promise((resolve) => img.addEventListener("load", resolve, { once: true })),
    );
  expect(await page.evaluate(() => document.documentElement.classList.contains("memo-printing"))).toBe(true);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/memo-print-preview.png` });

  await page.emulateMedia({ media: "print" });
  const file = join(work, "memo.pdf");
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));

  const info = poppler("pdfinfo", file);
  expect(info).toMatch(/Page size:\s+[\d.]+ x [\d.]+ pts \(A4\)/);
  expect(Number(/Pages:\s+(\d+)/.exec(info)?.[1])).toBeGreaterThan(1);
  const text = poppler("pdftotext", "-layout", file, "-");
  expect(occurrences(text, "旅行笔记 Trip notes")).toBe(1);
  expect(text).toContain("第1段：海边的风很大 and the tide came in.");
  expect(text).toContain("终点 The end.");
  for (const part of [...outside, "Print / Save as PDF"]) expect(text).not.toContain(part);
  const images = poppler("pdfimages", "-list", file).trim().split("\n").slice(2);
  expect(images.map((line) => line.trim().split(/\s+/).slice(3, 5))).toEqual([["320", "200"]]);

  // The text starts at the page's margins, 15 mm from the left edge and 16 mm from the top (the sheet
  // adds none of its own). The Latin word's box is its glyphs'; the CJK font's box reaches far higher.
  const words = poppler("pdftotext", "-f", "1", "-l", "1", "-bbox", file, "-");
  const mm = (points: string | undefined) => (Number(points) * 25.4) / 72;
  const left = /<word xMin="([\d.]+)"/.exec(words)?.[1];
  const top = /<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>Trip</.exec(words)?.[1];
  expect(mm(left)).toBeCloseTo(15, 0);
  expect(mm(top)).toBeGreaterThanOrEqual(16);
  expect(mm(top)).toBeLessThan(30);
  await page.context().close();
});
