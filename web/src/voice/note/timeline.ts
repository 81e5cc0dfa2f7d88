// A recording's timeline against the memo's text: sentences grouped into voice paragraphs (with the
// user's marks), the text's own paragraphs, and how the two line up.
import type { TimelineSentence } from "../pending/voice-timeline";

export interface VoiceParagraph {
  start: number;
  end: number;
  sentences: TimelineSentence[];
  marks: number[];
}

export interface ContentBlock {
  head: number;
  lines: number[];
  speech: number[];
}

export interface Alignment {
  voiceByParagraph: number[];
  reliable: boolean;
}

const SILENCE_BREAK_S = 4;
const PARAGRAPH_SPAN_S = 10;
const SIMILAR_ENOUGH = 0.7;

/** Whether each sentence opens a new voice paragraph (a silence of 4 s, or 10 s spanned already). */
export function paragraphStarts(sentences: readonly TimelineSentence[]): boolean[] {
  let first = 0;
  return sentences.map((s, i) => {
    if (i === 0) return false;
    const previous = sentences[i - 1]!;
    const opens = s.start - previous.end >= SILENCE_BREAK_S || previous.end - sentences[first]!.start >= PARAGRAPH_SPAN_S;
    if (opens) first = i;
    return opens;
  });
}

export function groupVoiceParagraphs(sentences: readonly TimelineSentence[], marks: readonly number[]): VoiceParagraph[] {
  const pending = marks.filter(Number.isFinite).sort((a, b) => a - b);
  const paragraphs: VoiceParagraph[] = [];
  let current: VoiceParagraph | null = null;
  const open = (at: number) => {
    current = { start: at, end: at, sentences: [], marks: [] };
    paragraphs.push(current);
    return current;
  };
  const addMark = (mark: number) => {
    const p = current ?? open(mark);
    p.marks.push(mark);
    p.end = Math.max(p.end, mark);
  };
  const opens = paragraphStarts(sentences);
  sentences.forEach((sentence, i) => {
    while (pending.length && pending[0] < sentence.start) addMark(pending.shift()!);
    const p0 = current as VoiceParagraph | null;
    const p = opens[i] || !p0 ? open(sentence.start) : p0;
    if (p.sentences.length === 0) p.start = sentence.start;
    p.sentences.push(sentence);
    p.end = Math.max(p.end, sentence.end);
    while (pending.length && pending[0] <= sentence.end) addMark(pending.shift()!);
  });
  while (pending.length) addMark(pending.shift()!);
  return paragraphs;
}

/** The last of the paragraphs (or anything with a start) that starts at or before `seconds`; −1 before the first. */
export function activeParagraphAt(paragraphs: readonly { start: number }[], seconds: number): number {
  let active = -1;
  paragraphs.forEach((p, i) => {
    if (p.start <= seconds) active = i;
  });
  return active;
}

const squeeze = (text: string) => text.replace(/\s+/g, "");

/** True when the text is the sentences' texts, white space aside. */
export function timelineMatchesText(text: string, sentences: readonly TimelineSentence[]): boolean {
  return sentences.length > 0 && squeeze(text) === squeeze(sentences.map((s) => s.text).join(""));
}

const FENCE_OPEN = /^ {0,3}(`{3,}|~{3,})/;
const TAG_ONLY = /^[ \t]*#[^\s#]+(?:[ \t]+#[^\s#]+)*[ \t]*$/;

/** Blocks of the text's lines (indexes into `lines`): code joins a block but is no speech; tag-only lines are skipped. */
export function splitContentParagraphs(lines: readonly string[]): ContentBlock[] {
  const code: boolean[] = [];
  let fence: { char: string; count: number } | null = null;
  for (const line of lines) {
    if (fence) {
      code.push(true);
      const close = /^ {0,3}(`{3,}|~{3,})\s*$/.exec(line);
      if (close && close[1][0] === fence.char && close[1].length >= fence.count) fence = null;
      continue;
    }
    const open = FENCE_OPEN.exec(line);
    if (open) {
      fence = { char: open[1][0], count: open[1].length };
      code.push(true);
    } else code.push(false);
  }
  const blocks: ContentBlock[] = [];
  let current: ContentBlock | null = null;
  let waiting: number[] = [];
  lines.forEach((line, i) => {
    if (code[i]) {
      if (current) current.lines.push(i);
      else if (blocks.length) blocks[blocks.length - 1].lines.push(i);
      else waiting.push(i);
      return;
    }
    if (line.trim() === "") {
      current = null;
      return;
    }
    if (TAG_ONLY.test(line)) return;
    if (!current) {
      current = { head: waiting[0] ?? i, lines: [...waiting], speech: [] };
      waiting = [];
      blocks.push(current);
    }
    current.lines.push(i);
    current.speech.push(i);
  });
  return blocks;
}

/** Twice the longest common subsequence of UTF-16 units over the sum of the lengths. */
export function paragraphSimilarity(a: string, b: string): number {
  if (a === b) return 1;
  if (!a || !b) return 0;
  let row = new Array<number>(b.length + 1).fill(0);
  for (let i = 1; i <= a.length; i++) {
    const next = new Array<number>(b.length + 1).fill(0);
    for (let j = 1; j <= b.length; j++) next[j] = a[i - 1] === b[j - 1] ? row[j - 1] + 1 : Math.max(row[j], next[j - 1]);
    row = next;
  }
  return (2 * row[b.length]) / (a.length + b.length);
}

export function alignParagraphs(texts: readonly string[], voice: readonly VoiceParagraph[]): Alignment {
  const voiceByParagraph = texts.map(() => -1);
  if (texts.length === 0 || voice.length === 0) return { voiceByParagraph, reliable: false };
  if (texts.length === voice.length) return { voiceByParagraph: texts.map((_, i) => i), reliable: true };
  const squeezed = texts.map(squeeze);
  let cursor = 0;
  let placed = 0;
  voice.forEach((paragraph, v) => {
    const target = squeeze(paragraph.sentences.map((s) => s.text).join(" "));
    let found = squeezed.indexOf(target, cursor);
    if (found < 0) {
      let best = SIMILAR_ENOUGH;
      for (let i = cursor; i < squeezed.length; i++) {
        const score = paragraphSimilarity(squeezed[i], target);
        if (score >= best && (found < 0 || score > best)) {
          best = score;
          found = i;
        }
      }
    }
    if (found < 0) return;
    voiceByParagraph[found] = v;
    cursor = found + 1;
    placed += 1;
  });
  return { voiceByParagraph, reliable: placed > 0 && 2 * placed >= voice.length };
}
