// The pure rules of a voice capture: how kept texts join, how marks are added, where a saved
// transcript breaks into paragraphs, and the time formats the views show.
import { paragraphStarts } from "../note/timeline";
import type { TimelineSentence } from "../pending/voice-timeline";

/** The parts trimmed, blank ones dropped, joined by one blank. */
export function joinTexts(...parts: readonly string[]): string {
  return parts
    .map((p) => p.trim())
    .filter((p) => p !== "")
    .join(" ");
}

const MARK_TOLERANCE_S = 0.05;

/** The marks with each new finite time ≥ 0 that is not within 0.05 s of one already there; ascending. */
export function addMarkTimes(marks: readonly number[], times: readonly number[]): number[] {
  const next = [...marks];
  for (const t of times) {
    if (!Number.isFinite(t) || t < 0) continue;
    if (next.some((m) => Math.abs(m - t) < MARK_TOLERANCE_S)) continue;
    next.push(t);
  }
  return next.sort((a, b) => a - b);
}

const isSpace = (c: string) => /\s/.test(c);

/** The text with a blank line before each sentence that opens a paragraph; unchanged when it does not follow the sentences. */
export function paragraphsFromTimeline(text: string, sentences: readonly TimelineSentence[]): string {
  if (sentences.length < 2) return text;
  const starts: number[] = [];
  let at = 0;
  for (const sentence of sentences) {
    let begin = -1;
    for (const c of sentence.text) {
      if (isSpace(c)) continue;
      while (at < text.length && isSpace(text[at]!)) at++;
      if (text[at] !== c) return text;
      if (begin < 0) begin = at;
      at++;
    }
    starts.push(begin);
  }
  const opens = paragraphStarts(sentences);
  let out = "";
  let from = 0;
  starts.forEach((start, i) => {
    if (!opens[i] || start < 0) return;
    let gap = start;
    while (gap > from && isSpace(text[gap - 1]!)) gap--;
    out += `${text.slice(from, gap)}\n\n`;
    from = start;
  });
  return out + text.slice(from);
}

/** Seconds as M:SS. */
export function clockText(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

/** Seconds as MM:SS.hh (minutes at least two digits). */
export function dockTimeText(seconds: number): string {
  const t = Math.max(0, seconds);
  const hundredths = Math.floor(100 * t + 0.000001);
  const minutes = Math.floor(hundredths / 6000);
  const secs = Math.floor((hundredths % 6000) / 100);
  return `${String(minutes).padStart(2, "0")}:${String(secs).padStart(2, "0")}.${String(hundredths % 100).padStart(2, "0")}`;
}

/** Seconds as HH:MM:SS, for the timeline's ticks. */
export function tickText(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(Math.floor(whole / 3600))}:${two(Math.floor((whole % 3600) / 60))}:${two(whole % 60)}`;
}
