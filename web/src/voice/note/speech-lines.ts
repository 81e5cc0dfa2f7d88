// The memo's lines as its paragraphs are read against a recording: the summary block, audio-marker
// lines and voice AI cache lines blanked, so every line keeps its number in the text. From them come
// the places of the recordings' players in the transcript and the editor's time anchors.
import { audioMarkerLine } from "../../notes";
import { isCacheLine } from "../ai/cache";
import { parseSummaryBlock } from "../ai/summary-block";
import type { TimelineSentence } from "../pending/voice-timeline";
import { alignParagraphs, groupVoiceParagraphs, splitContentParagraphs } from "./timeline";

export function speechLines(content: string): string[] {
  const block = parseSummaryBlock(content);
  return content.split("\n").map((line, i) => {
    const inBlock = block !== null && i + 1 >= block.firstLine && i + 1 <= block.lastLine;
    return inBlock || audioMarkerLine(line) || isCacheLine(line) ? "" : line;
  });
}

/** Each audio marker's attachment and the paragraph its player goes before (the count of paragraphs above it). */
export function playerPlaces(content: string): { name: string; before: number }[] {
  const heads = splitContentParagraphs(speechLines(content)).map((b) => b.head);
  return content.split("\n").flatMap((line, n) => {
    const marker = audioMarkerLine(line);
    return marker ? [{ name: marker.name, before: heads.filter((head) => head < n).length }] : [];
  });
}

/** A time anchor of the editor: above the 0-based line `line`, seeking to `start`, labelled by `mark` when set. */
export interface ParagraphAnchor {
  line: number;
  start: number;
  mark?: number;
}

/** The anchors of the paragraphs that line up with the recording; none unless the alignment is reliable. */
export function paragraphAnchors(content: string, sentences: readonly TimelineSentence[], marks: readonly number[]): ParagraphAnchor[] {
  const lines = speechLines(content);
  const blocks = splitContentParagraphs(lines);
  const texts = blocks.map((b) =>
    b.speech
      .map((i) => lines[i])
      .join("\n")
      .trim(),
  );
  const voiced = groupVoiceParagraphs(sentences, marks).filter((p) => p.sentences.length > 0);
  const alignment = alignParagraphs(texts, voiced);
  if (!alignment.reliable) return [];
  return blocks.flatMap((block, i) => {
    const paragraph = voiced[alignment.voiceByParagraph[i]];
    if (!paragraph) return [];
    return [{ line: block.head, start: paragraph.start, ...(paragraph.marks.length > 0 ? { mark: paragraph.marks[0] } : {}) }];
  });
}
