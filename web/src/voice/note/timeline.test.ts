// Grouping sentences and marks into paragraphs, and lining the memo's paragraphs up with them.
import { describe, expect, it } from "vitest";
import { buildTranscript } from "./model";
import type { TimelineSentence } from "../pending/voice-timeline";
import { activeParagraphAt, alignParagraphs, groupVoiceParagraphs, splitContentParagraphs, timelineMatchesText } from "./timeline";

const s = (text: string, start: number, end: number): TimelineSentence => ({ text, start, end });
const timeline = (sentences: TimelineSentence[]) => JSON.stringify({ sentences });

it("matches a text to its timeline with white space removed", () => {
  expect(timelineMatchesText("a b\nc", [s("ab", 0, 1), s("c", 1, 2)])).toBe(true);
  expect(timelineMatchesText("a b", [])).toBe(false);
  expect(timelineMatchesText("a b d", [s("ab", 0, 1)])).toBe(false);
});

describe("groupVoiceParagraphs", () => {
  it.each([
    ["3.9 s of silence keeps one paragraph", [s("a", 0, 1), s("b", 4.9, 6)], [2]],
    ["4.0 s of silence starts a new one", [s("a", 0, 1), s("b", 5, 6)], [1, 1]],
    ["a paragraph that ran 10 s ends at the next sentence", [s("a", 0, 5), s("b", 5.5, 10), s("c", 10.5, 12)], [2, 1]],
  ])("%s", (_, sentences, sizes) => {
    expect(groupVoiceParagraphs(sentences, []).map((p) => p.sentences.length)).toEqual(sizes);
  });

  it("puts a mark in a silence at the end of the paragraph before, one before the first sentence into the first", () => {
    const paragraphs = groupVoiceParagraphs([s("a", 2, 3), s("b", 9, 10)], [6, 0.5, Number.NaN]);
    expect(paragraphs.map((p) => p.marks)).toEqual([[0.5, 6], []]);
    expect(paragraphs[0]).toMatchObject({ start: 2, end: 6 });
    expect(activeParagraphAt(paragraphs, 1)).toBe(-1);
    expect(activeParagraphAt(paragraphs, 9.5)).toBe(1);
  });

  it("makes one paragraph of marks only when there are no sentences", () => {
    expect(groupVoiceParagraphs([], [3, 1])).toEqual([{ start: 1, end: 3, sentences: [], marks: [1, 3] }]);
  });
});

describe("the memo's paragraphs against the timeline", () => {
  const sentences = [s("First part.", 0, 2), s("Second part.", 8, 10), s("Third part.", 16, 18), s("Fourth part.", 24, 26)];
  const attachment = (marks: number[] = []) => ({
    name: "attachments/a",
    type: "audio/wav",
    voiceTimeline: timeline(sentences),
    voiceMarks: marks,
  });

  it("matches a text equal to the transcript, blanks and line breaks aside, and places marks by paragraph", () => {
    const t = buildTranscript("First part.\n\nSecond  part.\nThird part. Fourth part.", attachment([9, 30]));
    expect(t.matched).toBe(true);
    expect(t.timelineParagraphs.map((p) => p.marks)).toEqual([[], [9], [], [30]]);
  });

  it("keeps chips for paragraphs that still match exactly or closely after edits", () => {
    const t = buildTranscript("First part.\n\nSecond part, edited.\n\nA wholly new line\n\nThird part.\n\nFourth part.", attachment([17]));
    expect(t.matched).toBe(false);
    expect(t.alignment).toEqual({ voiceByParagraph: [0, 1, -1, 2, 3], reliable: true });
    expect(t.structured).toBe(true);
  });

  it("falls back to the plain text when fewer than half the voice paragraphs find a text", () => {
    const t = buildTranscript("Completely different.\n\nNothing alike here.\n\nOne more.\n\nAnd more.\n\nAnd a fifth.", attachment());
    expect(t.alignment?.reliable).toBe(false);
    expect(t.structured).toBe(false);
  });

  it("skips tag-only lines and lets fenced code join a block without being speech", () => {
    const lines = ["#tag #other", "Said this.", "```", "code", "```", "", "Said that."];
    const blocks = splitContentParagraphs(lines);
    expect(blocks).toEqual([
      { head: 1, lines: [1, 2, 3, 4], speech: [1] },
      { head: 6, lines: [6], speech: [6] },
    ]);
    expect(alignParagraphs(["x", "y"], groupVoiceParagraphs([s("a", 0, 1), s("b", 9, 10)], []))).toEqual({
      voiceByParagraph: [0, 1],
      reliable: true,
    });
  });
});
