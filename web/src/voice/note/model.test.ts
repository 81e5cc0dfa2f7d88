// Which recording a memo is read against.
import { describe, expect, it } from "vitest";
import type { Attachment } from "../../notes";
import type { TimelineSentence } from "../pending/voice-timeline";
import { pickCardVoiceAttachment, pickVoiceAttachment } from "./model";

const s = (text: string, start: number, end: number): TimelineSentence => ({ text, start, end });
const audio = (name: string, sentences?: TimelineSentence[], extra: Partial<Attachment> = {}): Attachment => ({
  name,
  type: "audio/webm",
  ...(sentences ? { voiceTimeline: JSON.stringify({ sentences }) } : {}),
  ...extra,
});

const matching = audio("attachments/match", [s("Hello there.", 0, 2), s("Bye now.", 20, 22)]);
const other = audio("attachments/other", [s("Something else entirely.", 0, 3)]);
const bare = audio("attachments/bare");
const picture: Attachment = { name: "attachments/pic", type: "image/png", voiceTimeline: matching.voiceTimeline };
const summary = "> **Note · AI**\n> The gist\n> - one\n\n";
const cache = "\n\n<!--voice-ai-cache:e30-->";

describe("pickVoiceAttachment", () => {
  it.each<[string, string, Attachment[], string | undefined]>([
    ["the recording whose timeline matches the text", "Hello there.\n\nBye now.", [other, matching], "attachments/match"],
    [
      "the match, with summary block, cache line and audio markers aside",
      `${summary}Hello there.\n<!--audio:attachments/match-->\n\nBye now.${cache}`,
      [bare, other, matching],
      "attachments/match",
    ],
    ["else the first with a timeline", "Rewritten by hand.", [bare, other, matching], "attachments/other"],
    ["else the first recording", "Rewritten by hand.", [picture, bare, audio("attachments/b2")], "attachments/bare"],
    [
      "an empty timeline text counts as none",
      "Rewritten.",
      [audio("attachments/e", undefined, { voiceTimeline: " " }), bare],
      "attachments/e",
    ],
    ["nothing without a recording", "Hello there.\n\nBye now.", [picture], undefined],
    ["nothing without attachments", "Hello there.", [], undefined],
  ])("%s", (_, content, attachments, expected) => {
    expect(pickVoiceAttachment(content, attachments)?.name).toBe(expected);
  });
});

describe("the card's stricter choice", () => {
  const twoParagraphs = audio("attachments/two", [s("First part here.", 0, 2), s("Second part here.", 20, 22)]);
  it.each<[string, string, Attachment[], string | undefined]>([
    ["a timeline that matches", "Hello there.\n\nBye now.", [bare, matching], "attachments/match"],
    ["one that lines up reliably after edits", "First part, edited.\n\nSecond part here.", [other, twoParagraphs], "attachments/two"],
    ["the first that matches before one that only lines up", "Hello there. Bye now.", [other, matching], "attachments/match"],
    ["none when no timeline fits", "Rewritten by hand.\n\nAnother thought.", [other, bare], undefined],
  ])("%s", (_, content, attachments, expected) => {
    expect(pickCardVoiceAttachment(content, attachments)?.name).toBe(expected);
  });
});
