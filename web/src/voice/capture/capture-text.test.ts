// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { addMarkTimes, clockText, dockTimeText, paragraphsFromTimeline, tickText } from "./capture-text";
import { badgeKey, errorCodeOf, voiceErrorKey, voiceStateLabelKey } from "./capture-state";
import { DICTATION_DRAFT_KEY, loadDictationDraft, saveDictationDraft } from "./dictation-draft";

const s = (text: string, start: number, end: number) => ({ text, start, end });

describe("capture text rules", () => {
  it.each([
    ["fewer than two sentences", "a b", [s("a b", 0, 1)], "a b"],
    [
      "a silence of 4 s opens a paragraph",
      "One. Two. Three.",
      [s("One.", 0, 1), s("Two.", 2, 3), s("Three.", 7, 8)],
      "One. Two.\n\nThree.",
    ],
    ["3.9 s of silence does not", "One. Two.", [s("One.", 0, 1), s("Two.", 4.9, 6)], "One. Two."],
    ["a paragraph spanning 10 s closes", "A. B. C.", [s("A.", 0, 5), s("B.", 5, 10), s("C.", 10, 11)], "A. B.\n\nC."],
    ["white space inside sentences is skipped", "你好 世界。再见。", [s("你好世界。", 0, 1), s("再见。", 6, 7)], "你好 世界。\n\n再见。"],
    ["a text that does not follow the sentences stays", "One. Other.", [s("One.", 0, 1), s("Two.", 9, 10)], "One. Other."],
  ])("paragraphs: %s", (_, text, sentences, expected) => expect(paragraphsFromTimeline(text, sentences)).toBe(expected));

  it("adds marks once within 0.05 s, sorted, ignoring bad times", () => {
    expect(addMarkTimes([1], [1.04, 0.5, -1, Number.NaN, 1.06, 0.5])).toEqual([0.5, 1, 1.06]);
  });

  it.each([
    [0, "0:00", "00:00.00", "00:00:00"],
    [61.5, "1:01", "01:01.50", "00:01:01"],
    [0.29, "0:00", "00:00.29", "00:00:00"],
    [3725.07, "62:05", "62:05.07", "01:02:05"],
  ])("formats %s s", (t, clock, dock, tick) => {
    expect([clockText(t), dockTimeText(t), tickText(t)]).toEqual([clock, dock, tick]);
  });

  it.each([
    ["Microphone permission denied", "permission", "voice-recording.permission-denied"],
    ["No supported audio format", "not-supported", "voice-recording.not-supported"],
    ["Voice recording is not supported in this browser", "not-supported", "voice-recording.not-supported"],
    ["Failed to start voice recording", "record-failed", "voice-recording.start-failed"],
  ])("error %s", (message, code, key) => {
    expect(errorCodeOf(new Error(message))).toBe(code);
    expect(voiceErrorKey(code)).toBe(key);
  });

  const flags = { interrupted: false, restored: false, backgrounded: false, backfilling: false, paused: false };
  it.each([
    ["recording", { backfilling: true, paused: true }, "voice-capture.backfilling"],
    ["recording", { paused: true }, "voice-capture.state-paused"],
    ["recording", {}, "voice-capture.state-recording"],
    ["stopped", { restored: true, backfilling: true }, "voice-capture.state-recorded"],
    ["stopped", { backfilling: true, interrupted: true }, "voice-capture.backfilling"],
    ["stopped", { interrupted: true, restored: true }, "voice-capture.state-interrupted"],
    ["error", {}, "voice-capture.state-empty"],
    ["idle", {}, "voice-capture.state-idle"],
  ] as const)("state label of %s %o", (phase, extra, key) => expect(voiceStateLabelKey(phase, { ...flags, ...extra })).toBe(key));

  it.each([
    [{ phase: "stopped", errorCode: "save-failed", restored: true, isPaused: false }, "voice-capture.badge-failed"],
    [{ phase: "recording", errorCode: null, restored: false, isPaused: true }, "voice-capture.badge-paused"],
    [{ phase: "empty", errorCode: null, restored: false, isPaused: false }, "voice-capture.state-empty"],
    [{ phase: "stopped", errorCode: null, restored: false, isPaused: false }, "voice-capture.badge-restored"],
  ] as const)("badge %o", (state, key) => expect(badgeKey(state)).toBe(key));
});

describe("dictation draft", () => {
  beforeEach(() => localStorage.clear());
  const fields = { raw: "hello", note: null, style: "raw" as const, duration: 3.6, marks: [2, 1], timeline: "" };

  it("writes nothing without text or marks and reads back what it wrote", () => {
    saveDictationDraft({ ...fields, raw: " ", marks: [] });
    expect(localStorage.getItem(DICTATION_DRAFT_KEY)).toBeNull();
    saveDictationDraft(fields, 1000);
    expect(loadDictationDraft(1000)).toMatchObject({ raw: "hello", duration: 4, marks: [1, 2], liveActivityStartedAt: null });
  });

  it.each([
    ["version 2", { version: 2 }],
    ["style unknown", { style: "fancy" }],
    ["raw not text", { raw: 5 }],
    ["note a number", { note: 3 }],
    ["duration not finite", { duration: "1" }],
    ["blank raw and only bad marks", { raw: " ", marks: [-1, "x"] }],
  ])("refuses a record with %s", (_, change) => {
    localStorage.setItem(DICTATION_DRAFT_KEY, JSON.stringify({ version: 1, ...fields, updatedAt: 1, ...change }));
    expect(loadDictationDraft(1)).toBeNull();
  });

  it("deletes a draft older than seven days and mends a blank note", () => {
    localStorage.setItem(DICTATION_DRAFT_KEY, JSON.stringify({ version: 1, ...fields, note: " ", style: "note", updatedAt: 0 }));
    expect(loadDictationDraft(604_800_000)).toMatchObject({ note: null, style: "raw" });
    expect(loadDictationDraft(604_800_001)).toBeNull();
    expect(localStorage.getItem(DICTATION_DRAFT_KEY)).toBeNull();
  });
});
