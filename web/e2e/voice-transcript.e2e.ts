// A voice memo in Chromium, signed in to a service double of the file's own: its card in the list reads
// as the transcript (summary card, time and mark chips, tags, the recording's mini player), a time chip
// moves the player and marks that paragraph as playing; the side pane reads it in full under its own
// player; the card's and the pane's editors show the summary block as one card and a time anchor above
// each paragraph, which seeks the player.
import { expect, it } from "vitest";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

const suite = signedInSuite();

/** 90 seconds of silence as 8 kHz, 8-bit mono WAV: enough for the player to seek in. */
function silentWav(seconds: number): Buffer {
  const samples = 8000 * seconds;
  const wav = Buffer.alloc(44 + samples, 0x80);
  wav.write("RIFF", 0);
  wav.writeUInt32LE(36 + samples, 4);
  wav.write("WAVEfmt ", 8);
  wav.writeUInt32LE(16, 16);
  wav.writeUInt16LE(1, 20);
  wav.writeUInt16LE(1, 22);
  wav.writeUInt32LE(8000, 24);
  wav.writeUInt32LE(8000, 28);
  wav.writeUInt16LE(1, 32);
  wav.writeUInt16LE(8, 34);
  wav.write("data", 36);
  wav.writeUInt32LE(samples, 40);
  return wav;
}

const SENTENCES = [
  { text: "We start with the budget for the spring trip.", start: 0.5, end: 4 },
  { text: "Flights are booked, the hotel is not yet.", start: 4.5, end: 8 },
  { text: "Then who drives to the airport on Friday.", start: 30, end: 34 },
  { text: "Finally the packing list, shared by tonight.", start: 62, end: 66 },
];
const CONTENT = [
  "> **Spring trip · AI**",
  "> Budget settled, hotel and lifts still open.",
  "> - Budget: flights booked",
  "> - Open: hotel, airport lift",
  "",
  "We start with the budget for the spring trip. Flights are booked, the hotel is not yet.",
  "",
  "Then who drives to the airport on Friday?",
  "",
  "Finally the packing list, shared by tonight.",
  "",
  "#travel #plans",
  "",
  "<!--audio:attachments/trip1-->",
].join("\n");

it("reads a voice memo as its transcript on the card and in the pane, and anchors it while edited", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  await suite.app.service.seed({
    rarid: [{ id: "trip", creator: "alice", content: CONTENT, visibility: "PRIVATE", displayTime: "2030-01-01T09:00:00Z" }],
    attachments: [
      {
        id: "trip1",
        creator: "alice",
        filename: "trip.wav",
        type: "audio/wav",
        memo: "rarid/trip",
        contentBase64: silentWav(90).toString("base64"),
        voiceTimeline: JSON.stringify({ sentences: SENTENCES }),
        voiceMarks: [31.5],
      },
    ],
  });
  const page = await suite.app.openAs(suite.browser, "/", { width: 1280, height: 900 });
  const card = page.locator(".memo-view[data-memo='rarid/trip']");
  const transcript = card.locator(".voice-transcript[data-variant='list']");
  await transcript.waitFor({ timeout: 30_000 });
  // The edited second paragraph still lines up, so every paragraph keeps its time chip.
  expect(await transcript.locator(".voice-time-chip").allTextContents()).toEqual(["0:00", "0:30", "1:02"]);
  expect(await transcript.locator(".voice-mark-chip").allTextContents()).toEqual(["⚑ 0:31"]);
  expect(await transcript.locator(".voice-summary-gist").textContent()).toBe("Budget settled, hotel and lifts still open.");
  expect(await card.locator(".voice-card-tags .memo-tag").allTextContents()).toEqual(["#travel", "#plans"]);
  const player = transcript.locator(".audio-player[data-mini]");
  await player.locator(".audio-player-time", { hasText: "/ 1:30" }).waitFor();
  if (SHOTS) await card.screenshot({ path: `${SHOTS}/voice-transcript-card.png` });

  await transcript.locator(".voice-time-chip", { hasText: "1:02" }).click();
  await player.locator(".audio-player-time", { hasText: "1:02 /" }).waitFor();
  await transcript.locator(".voice-paragraph[data-active]", { hasText: "packing list" }).waitFor();

  // The card's own editor anchors the same paragraphs.
  await card.getByRole("button", { name: "More" }).click();
  await page.getByRole("menuitem", { name: "Edit" }).click();
  await card.locator(".cm-voice-summary .voice-summary-gist").waitFor();
  expect(await card.locator(".cm-voice-anchor").allTextContents()).toEqual(["0:00", "⚑ 0:31", "1:02"]);
  if (SHOTS) await card.screenshot({ path: `${SHOTS}/voice-transcript-card-editor.png` });

  await page.goto(`${suite.app.pageUrl}/?memo=trip`);
  const pane = page.locator(".object-pane[data-memo='rarid/trip']");
  await pane.locator(".voice-transcript[data-variant='reader'] .voice-time-chip").first().waitFor();
  // The pane's player stands at its top; the transcript leaves its own out.
  expect(await pane.locator(".audio-player").count()).toBe(1);
  expect(await pane.locator(".voice-summary-card").getByRole("button", { name: "Regenerate summary" }).count()).toBe(1);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-transcript-pane.png` });

  await pane.getByRole("button", { name: "Edit" }).click();
  const editor = pane.locator(".cm-editor");
  await editor.locator(".cm-voice-summary .voice-summary-gist").waitFor();
  expect(await editor.locator(".cm-voice-anchor").allTextContents()).toEqual(["0:00", "⚑ 0:31", "1:02"]);
  await editor.locator(".cm-voice-anchor .voice-time-chip", { hasText: "1:02" }).click();
  await pane.locator(".audio-player-time", { hasText: "1:02 /" }).waitFor();
  await editor.locator(".cm-voice-anchor .voice-time-chip[data-active]", { hasText: "1:02" }).waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-transcript-editor.png` });
});

it("opens a card's AI actions over the card below it, and draws the transcript's Markdown", { timeout: 120_000 }, async () => {
  const bold = [{ text: "We **book** the flights _today_ and the hotel with `code` later.", start: 0.5, end: 4 }];
  const recording = (id: string, timeline?: string) => ({
    id: `${id}1`,
    creator: "alice",
    filename: `${id}.wav`,
    type: "audio/wav",
    memo: `rarid/${id}`,
    contentBase64: silentWav(5).toString("base64"),
    ...(timeline ? { voiceTimeline: timeline } : {}),
  });
  await suite.app.service.reset();
  // A short card with a recording, its menu reaching over the transcript card below it.
  await suite.app.service.seed({
    rarid: [
      { id: "short", creator: "alice", content: "Call back.", visibility: "PRIVATE", displayTime: "2030-01-02T09:00:00Z" },
      { id: "bold", creator: "alice", content: bold[0].text, visibility: "PRIVATE", displayTime: "2030-01-01T09:00:00Z" },
    ],
    attachments: [recording("short"), recording("bold", JSON.stringify({ sentences: bold }))],
  });
  const page = await suite.app.openAs(suite.browser, "/", { width: 1280, height: 900 });
  const card = page.locator(".memo-view[data-memo='rarid/bold']");
  await card.locator(".voice-transcript").waitFor({ timeout: 30_000 });
  expect(await card.locator(".voice-sentence strong").allTextContents()).toEqual(["book"]);
  expect(await card.locator(".voice-sentence code").allTextContents()).toEqual(["code"]);
  if (SHOTS) await card.screenshot({ path: `${SHOTS}/voice-transcript-markdown.png` });

  await page.locator(".memo-view[data-memo='rarid/short']").getByRole("button", { name: "AI actions" }).click();
  const item = page.getByRole("menuitem", { name: "Mind map" });
  await item.waitFor();
  // The last item reaches over the next card: the point at its centre must be the item itself.
  const hit = await item.evaluate((el) => {
    const box = el.getBoundingClientRect();
    return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === el;
  });
  expect(hit).toBe(true);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-ai-menu.png` });
});
