// The voice-note page of a 60-minute recording (about 10,000 words in 830 sentences, 200 marks)
// beside the plain memo page of the same text without the recording, in Chromium signed in to a
// service double of the file's own. Printed: the first paint of each (from the start of the
// navigation until the frame after the text is on screen: the transcript paper on the voice-note
// page, the memo's content on the plain page) and their ratio. Run with `npm run bench`.
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";

const SENTENCES = 830;
const WORDS_PER_SENTENCE = 12;
const MINUTES = 60;
const MARKS = 200;

const words = ["we", "talked", "about", "the", "plan", "for", "next", "week", "and", "its", "budget", "again"];
const sentenceText = (n: number) => `${words.map((w, k) => (k === 0 ? `${w[0].toUpperCase()}${w.slice(1)}` : w)).join(" ")} ${n}.`;

function recording() {
  const step = (MINUTES * 60) / SENTENCES;
  const sentences = Array.from({ length: SENTENCES }, (_, n) => ({
    text: sentenceText(n),
    start: n * step + (n % 7 === 0 ? 1.5 : 0),
    end: n * step + step - 0.3,
  }));
  // Paragraphs as the page groups them, one per line of the text.
  const paragraphs: string[][] = [];
  let last: (typeof sentences)[number] | null = null;
  let first = 0;
  for (const s of sentences) {
    if (!last || s.start - last.end >= 4 || last.end - first >= 10) {
      paragraphs.push([]);
      first = s.start;
    }
    paragraphs[paragraphs.length - 1].push(s.text);
    last = s;
  }
  const marks = Array.from({ length: MARKS }, (_, k) => (k + 0.5) * ((MINUTES * 60) / MARKS));
  return { timeline: JSON.stringify({ sentences }), text: paragraphs.map((p) => p.join(" ")).join("\n\n"), marks };
}

let browser: Browser;
let app: SignedInApp;
let page: Page;
const paths = { voice: "", plain: "" };
const firstPaint: Record<"voice" | "plain", number[]> = { voice: [], plain: [] };
const shown = { voice: ".voice-paper .voice-paragraph", plain: ".memo-view-body p" };

async function paintOf(kind: "voice" | "plain"): Promise<number> {
  await page.goto("about:blank");
  await page.goto(`${app.pageUrl}${paths[kind]}`);
  await page.waitForSelector(shown[kind], { timeout: 120_000 });
  return page.evaluate(() => new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

beforeAll(async () => {
  [app, browser] = await Promise.all([startSignedInApp(), launchBrowser()]);
  const { timeline, text, marks } = recording();
  await app.service.seed({
    rarid: [
      { id: "voice-bench", creator: "alice", content: text, visibility: "PRIVATE" },
      { id: "plain-bench", creator: "alice", content: text, visibility: "PRIVATE" },
    ],
    attachments: [
      {
        id: "voicebench1",
        creator: "alice",
        filename: "talk.wav",
        type: "audio/wav",
        memo: "rarid/voice-bench",
        contentBase64: "",
        voiceTimeline: timeline,
        voiceMarks: marks,
        voiceDurationSeconds: MINUTES * 60,
      },
    ],
  });
  paths.voice = "/rarid/voice-bench";
  paths.plain = "/rarid/plain-bench";
  page = await app.openAs(browser, "/", { width: 1100, height: 900 });
  for (const kind of ["plain", "voice"] as const) await paintOf(kind);
}, 300_000);

afterAll(async () => {
  const ratio = median(firstPaint.voice) / median(firstPaint.plain);
  console.log(
    `voice-note page of a ${MINUTES}-minute transcript (${SENTENCES * WORDS_PER_SENTENCE} words, ${MARKS} marks), beside the plain memo page:\n` +
      `  first paint: voice-note ${median(firstPaint.voice).toFixed(0)} ms, plain ${median(firstPaint.plain).toFixed(0)} ms ` +
      `(medians of ${firstPaint.voice.length}); ratio ${ratio.toFixed(2)}`,
  );
  await browser?.close();
  await app?.close();
});

describe("voice-note page beside the plain memo page", () => {
  const once = { iterations: 5, time: 0, warmupIterations: 0 };
  bench("voice-note page first paint", async () => void firstPaint.voice.push(await paintOf("voice")), once);
  bench("plain memo page first paint", async () => void firstPaint.plain.push(await paintOf("plain")), once);
});
