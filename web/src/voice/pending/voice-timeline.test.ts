import { describe, expect, it } from "vitest";
import { parseVoiceTimeline, serializeVoiceTimeline } from "./voice-timeline";

describe("voice timeline", () => {
  it.each([
    ["not JSON", "{oops", []],
    ["no list", '{"other":[]}', []],
    ["null", "null", []],
    [
      "only well-formed sentences",
      '{"sentences":[{"text":"a","start":0,"end":1},{"text":"  ","start":1,"end":2},{"text":"b","start":"2","end":3},{"text":"c","start":3,"end":4,"x":1}]}',
      [
        { text: "a", start: 0, end: 1 },
        { text: "c", start: 3, end: 4 },
      ],
    ],
  ])("reads %s", (_, text, expected) => expect(parseVoiceTimeline(text)).toEqual(expected));

  it("writes no sentences as an empty text and reads its own text back", () => {
    expect(serializeVoiceTimeline([])).toBe("");
    const sentences = [{ text: "hello", start: 0.5, end: 2 }];
    expect(parseVoiceTimeline(serializeVoiceTimeline(sentences))).toEqual(sentences);
  });
});
