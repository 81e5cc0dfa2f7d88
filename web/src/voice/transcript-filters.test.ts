import { describe, expect, it } from "vitest";
import { isBeepTranscript, isKnownHallucination, needsBatchTranscription, normalizeTranscript } from "./transcript-filters";

describe("transcript filters", () => {
  it.each([
    ["Thank you.", true],
    ["  thank   YOU!! ", true],
    ["Thanks for watching!", true],
    ["谢谢观看。", true],
    ["感谢收看", true],
    ["thank you for the notes", false],
    ["", false],
  ])("%j is a known hallucination: %s", (text, expected) => {
    expect(isKnownHallucination(text)).toBe(expected);
  });

  it.each([
    ["beep", true],
    ["Beep, beep. BEEP!", true],
    ["beeps", false],
    ["a beep", false],
    ["", false],
  ])("%j is a beep transcript: %s", (text, expected) => {
    expect(isBeepTranscript(text)).toBe(expected);
  });

  it("normalises away white space, punctuation and symbols", () => {
    expect(normalizeTranscript("Hé, llo — 你好！ +1 $")).toBe("héllo你好1");
  });

  const live = { gotReady: true, gotPartial: true, gotDone: true, doneText: "hello there", hadGap: false, seconds: 5 };
  it.each([
    [{}, false],
    [{ doneText: "ok" }, false],
    [{ doneText: "好" }, true],
    [{ doneText: "好", seconds: 2 }, false],
    [{ doneText: "  " }, true],
    [{ gotReady: false }, true],
    [{ gotPartial: false }, true],
    [{ gotDone: false }, true],
    [{ hadGap: true }, true],
  ])("a live result changed by %j needs a batch run: %s", (change, expected) => {
    expect(needsBatchTranscription({ ...live, ...change })).toBe(expected);
  });
});
