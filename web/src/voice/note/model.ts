// The voice note of a memo: which recording it is, the text it is read against, whether the two
// still correspond, and the summary and mind map the memo keeps.
import { removeAudioMarkerLines, type Attachment, type Memo } from "../../notes";
import { readVoiceAiCache, stripVoiceAiCache } from "../ai/cache";
import { stripSummaryBlock, summaryFromContent } from "../ai/summary-block";
import type { VoiceMindmap, VoiceSummary } from "../ai/summary";
import {
  alignParagraphs,
  groupVoiceParagraphs,
  splitContentParagraphs,
  timelineMatchesText,
  type Alignment,
  type ContentBlock,
  type VoiceParagraph,
} from "./timeline";
import { parseVoiceTimeline, type TimelineSentence } from "../pending/voice-timeline";

export const isAudio = (a: Attachment) => a.type?.startsWith("audio/") === true;

/** The memo text the timeline is read against: no cache line, summary block or audio-marker lines. */
export const transcriptText = (content: string) => removeAudioMarkerLines(stripSummaryBlock(stripVoiceAiCache(content)));

export interface Transcript {
  content: string;
  sentences: TimelineSentence[];
  marks: number[];
  timelineParagraphs: VoiceParagraph[];
  contentParagraphs: ContentBlock[];
  /** The speech text of each content paragraph. */
  speechParagraphs: string[];
  matched: boolean;
  alignment?: Alignment;
  structured: boolean;
}

export function buildTranscript(
  content: string,
  attachment: Attachment,
  marks: readonly number[] = attachment.voiceMarks ?? [],
): Transcript {
  const text = transcriptText(content);
  const sentences = parseVoiceTimeline(attachment.voiceTimeline);
  const timelineParagraphs = groupVoiceParagraphs(sentences, marks);
  const lines = text.split("\n");
  const contentParagraphs = splitContentParagraphs(lines);
  const speechParagraphs = contentParagraphs.map((b) =>
    b.speech
      .map((i) => lines[i])
      .join("\n")
      .trim(),
  );
  const matched = timelineMatchesText(text, sentences);
  const transcript: Transcript = {
    content: text,
    sentences,
    marks: [...marks],
    timelineParagraphs,
    contentParagraphs,
    speechParagraphs,
    matched,
    structured: matched,
  };
  if (!matched && sentences.length > 0) {
    transcript.alignment = alignParagraphs(
      speechParagraphs,
      timelineParagraphs.filter((p) => p.sentences.length > 0),
    );
    transcript.structured = transcript.alignment.reliable;
  }
  return transcript;
}

/** The audio attachment whose timeline matches the text, else the first with a timeline, else the first. */
export function pickVoiceAttachment(content: string, attachments: readonly Attachment[] | undefined): Attachment | undefined {
  const audio = (attachments ?? []).filter(isAudio);
  const text = transcriptText(content);
  return (
    audio.find((a) => timelineMatchesText(text, parseVoiceTimeline(a.voiceTimeline))) ??
    audio.find((a) => (a.voiceTimeline ?? "").trim() !== "") ??
    audio[0]
  );
}

/** The memo card's stricter choice: the first timeline that matches the text, else the first that aligns reliably with it. */
export function pickCardVoiceAttachment(content: string, attachments: readonly Attachment[] | undefined): Attachment | undefined {
  const read = (attachments ?? []).filter(isAudio).map((a) => ({ a, transcript: buildTranscript(content, a) }));
  return (read.find((r) => r.transcript.matched) ?? read.find((r) => r.transcript.structured))?.a;
}

export interface VoiceNoteModel {
  attachment: Attachment;
  transcript: Transcript;
  summary: { data: VoiceSummary; source: "cache" | "content" } | null;
  mindmap: { data: VoiceMindmap; source: "cache" } | null;
}

export function buildVoiceNoteModel(memo: Memo, attachment: Attachment, marks: readonly number[]): VoiceNoteModel {
  const content = memo.content ?? "";
  const cache = readVoiceAiCache(content);
  const block = cache?.summary ? null : summaryFromContent(content);
  return {
    attachment: { ...attachment, voiceMarks: [...marks] },
    transcript: buildTranscript(content, attachment, marks),
    summary: cache?.summary ? { data: cache.summary, source: "cache" } : block ? { data: block, source: "content" } : null,
    mindmap: cache?.mindmap ? { data: cache.mindmap, source: "cache" } : null,
  };
}
