// The transcript as voice paragraphs: sentences grouped where the speaker paused (or a paragraph grew
// long), the marks set during each paragraph beside it, and the sentence still being heard, muted.
import { useT } from "../../kit";
import type { TimelineSentence } from "../pending/voice-timeline";
import { clockText, paragraphStarts } from "./capture-text";

export interface VoiceParagraph {
  start: number;
  end: number;
  sentences: TimelineSentence[];
  marks: number[];
}

/** The sentences in paragraphs, each mark in the paragraph during which it was set (the last one for later marks). */
export function groupVoiceParagraphs(sentences: readonly TimelineSentence[], marks: readonly number[]): VoiceParagraph[] {
  const opens = paragraphStarts(sentences);
  const paragraphs: VoiceParagraph[] = [];
  sentences.forEach((s, i) => {
    const last = paragraphs.at(-1);
    if (!last || opens[i]) paragraphs.push({ start: s.start, end: s.end, sentences: [s], marks: [] });
    else {
      last.sentences.push(s);
      last.end = s.end;
    }
  });
  for (const mark of marks) {
    const index = paragraphs.findIndex((_, n) => mark < (paragraphs[n + 1]?.start ?? Infinity));
    paragraphs[index >= 0 ? index : paragraphs.length - 1]?.marks.push(mark);
  }
  return paragraphs;
}

export interface VoicePaperProps {
  sentences: readonly TimelineSentence[];
  /** The sentence still being recognised. */
  open?: { text: string; start: number } | null;
  marks: readonly number[];
}

export function VoicePaper({ sentences, open, marks }: VoicePaperProps) {
  const t = useT();
  const all = open ? [...sentences, { ...open, end: open.start }] : [...sentences];
  const paragraphs = groupVoiceParagraphs(all, marks);
  return (
    <div className="voice-paper">
      {paragraphs.map((p) => (
        <p key={p.start} className="voice-paper-paragraph">
          <span className="voice-paper-time">{clockText(p.start)}</span>
          {p.sentences.map((s, n) => (
            <span key={n} className={open && s.start === open.start && s.text === open.text ? "voice-paper-open" : undefined}>
              {n > 0 ? " " : ""}
              {s.text}
            </span>
          ))}
          {p.marks.map((m) => (
            <span key={m} className="voice-mark-chip" aria-label={t("voice-capture.receipt-marks")}>
              ⚑ {clockText(m)}
            </span>
          ))}
        </p>
      ))}
    </div>
  );
}
