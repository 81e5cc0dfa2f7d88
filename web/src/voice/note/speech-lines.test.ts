// Which paragraphs of an edited voice memo get time anchors, and where the recordings' players stand.
import { describe, expect, it } from "vitest";
import type { TimelineSentence } from "../pending/voice-timeline";
import { paragraphAnchors, playerPlaces } from "./speech-lines";

const s = (text: string, start: number, end: number): TimelineSentence => ({ text, start, end });
// Three voice paragraphs: 0-4 s, 20-24 s, 40-44 s.
const SENTENCES = [s("The first idea is simple.", 0, 4), s("Then the budget for next week.", 20, 24), s("Finally who does what.", 40, 44)];
const SUMMARY = "> **Talk · AI**\n> Gist of it\n> - one\n\n";
const CACHE = "<!--voice-ai-cache:e30-->";

describe("paragraphAnchors", () => {
  it.each<[string, string, number[], Array<{ line: number; start: number; mark?: number }>]>([
    [
      "every paragraph of an unchanged transcript",
      "The first idea is simple.\n\nThen the budget for next week.\n\nFinally who does what.",
      [],
      [
        { line: 0, start: 0 },
        { line: 2, start: 20 },
        { line: 4, start: 40 },
      ],
    ],
    [
      "the first mark labels a paragraph that has marks",
      "The first idea is simple.\n\nThen the budget for next week.\n\nFinally who does what.",
      [22, 23, 30],
      [
        { line: 0, start: 0 },
        { line: 2, start: 20, mark: 22 },
        { line: 4, start: 40 },
      ],
    ],
    [
      "the summary block and audio markers are no paragraphs, and lines keep their numbers",
      `${SUMMARY}The first idea is simple.\n<!--audio:attachments/rec1-->\n\nThen the budget for next week.`,
      [],
      [
        { line: 4, start: 0 },
        { line: 7, start: 20 },
      ],
    ],
    [
      "the cache line is no paragraph",
      `The first idea is simple.\n\nThen the budget for next week.\n\n${CACHE}`,
      [],
      [
        { line: 0, start: 0 },
        { line: 2, start: 20 },
      ],
    ],
    [
      "an added paragraph gets none; edited ones keep theirs at 0.7 similarity",
      "A new opening line.\n\nThe first idea is simple!\n\nThen the budget for the next week.\n\nFinally who does what.",
      [],
      [
        { line: 2, start: 0 },
        { line: 4, start: 20 },
        { line: 6, start: 40 },
      ],
    ],
    [
      "a block headed by code anchors at the code line; tag-only lines are no paragraph",
      "#work #plan\n\n```\nnote\n```\nThe first idea is simple.\n\nThen the budget for next week.\n\nFinally who does what.",
      [],
      [
        { line: 2, start: 0 },
        { line: 7, start: 20 },
        { line: 9, start: 40 },
      ],
    ],
    [
      "none when fewer than half the voice paragraphs find a text",
      "Something else.\n\nAnd more of it.\n\nNothing like the talk.\n\nThen the budget for next week.",
      [],
      [],
    ],
    ["none without text", "", [], []],
  ])("%s", (_, content, marks, expected) => {
    expect(paragraphAnchors(content, SENTENCES, marks)).toEqual(expected);
  });

  it("has none without sentences", () => {
    expect(paragraphAnchors("The first idea is simple.", [], [1])).toEqual([]);
  });
});

it("places each marked recording's player before the paragraph that follows its marker", () => {
  const content = "<!--audio:attachments/a1-->\nOne.\n\nTwo.\n<!--audio:attachments/a2-->\n\nThree.\n\n<!--audio:attachments/a3-->";
  expect(playerPlaces(content)).toEqual([
    { name: "attachments/a1", before: 0 },
    { name: "attachments/a2", before: 2 },
    { name: "attachments/a3", before: 3 },
  ]);
});
