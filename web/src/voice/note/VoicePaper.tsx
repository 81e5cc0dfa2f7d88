// The transcript as a paper: paragraphs following the recording, each headed by a time chip, the
// user's marks as chips between the sentences; a chip seeks the player. Sentences and paragraph texts
// read as inline Markdown, as memo cards draw them.
import { memo, type ReactNode } from "react";
import { useT } from "../../kit";
import { MemoInline } from "../../notes";
import { clockText } from "../capture/capture-text";
import type { TimelineSentence } from "../pending/voice-timeline";
import { groupVoiceParagraphs, type VoiceParagraph } from "./timeline";
import "./voice-paper.css";

export interface VoicePaperProps {
  sentences: readonly TimelineSentence[];
  /** The sentence still being heard (live capture). */
  unfinished?: { text: string; start: number };
  marks: readonly number[];
  activeIndex?: number;
  /** `from`: the chip that asked, so the recording's player nearest to it answers. */
  onSeek?(seconds: number, from: Element): void;
  /** Aligned mode: the memo's paragraph texts and, for each, its voice paragraph (or −1). */
  alignment?: { texts: readonly string[]; voiceByParagraph: readonly number[] };
  /** The voice paragraphs of aligned mode (grouped by the caller with the marks). */
  voiceParagraphs?: readonly VoiceParagraph[];
  /** Placed before the paragraph of that index (the paragraph count: after the last). */
  extras?: ReadonlyMap<number, ReactNode>;
}

function TimeChip({ seconds, active, onSeek }: { seconds: number; active: boolean; onSeek?: VoicePaperProps["onSeek"] }) {
  return (
    <button
      type="button"
      className="voice-time-chip"
      data-active={active || undefined}
      disabled={!onSeek}
      onClick={(e) => onSeek?.(seconds, e.currentTarget)}
    >
      {clockText(seconds)}
    </button>
  );
}

function MarkChip({ seconds, onSeek }: { seconds: number; onSeek?: VoicePaperProps["onSeek"] }) {
  const t = useT();
  const time = clockText(seconds);
  return (
    <button
      type="button"
      className="voice-mark-chip"
      aria-label={t("voice-capture.mark-chip", { time })}
      onClick={(e) => onSeek?.(seconds, e.currentTarget)}
    >
      <span aria-hidden>⚑</span> {time}
    </button>
  );
}

export const VoicePaper = memo(function VoicePaper({
  sentences,
  unfinished,
  marks,
  activeIndex = -1,
  onSeek,
  alignment,
  voiceParagraphs,
  extras,
}: VoicePaperProps) {
  const all = unfinished ? [...sentences, { text: unfinished.text, start: unfinished.start, end: unfinished.start }] : sentences;
  const paragraphs = voiceParagraphs ?? groupVoiceParagraphs(all, marks);
  const openIndex = unfinished
    ? paragraphs.findIndex((p) => p.sentences.some((s) => s.start === unfinished.start && s.text === unfinished.text))
    : -1;
  const marksOf = (list: readonly number[]) => list.map((m, k) => <MarkChip key={`m${k}`} seconds={m} onSeek={onSeek} />);

  const blocks: ReactNode[] = [];
  if (alignment) {
    alignment.texts.forEach((text, i) => {
      if (extras?.has(i)) blocks.push(<div key={`x${i}`}>{extras.get(i)}</div>);
      const v = alignment.voiceByParagraph[i] ?? -1;
      const voice = v >= 0 ? paragraphs[v] : undefined;
      blocks.push(
        <div key={i} className="voice-paragraph" data-active={(voice && v === activeIndex) || undefined}>
          {voice && (
            <div className="voice-paragraph-head">
              <TimeChip seconds={voice.start} active={v === activeIndex} onSeek={onSeek} />
            </div>
          )}
          <p>
            <MemoInline text={text} /> {voice && marksOf(voice.marks)}
          </p>
        </div>,
      );
    });
  } else {
    paragraphs.forEach((p, i) => {
      if (extras?.has(i)) blocks.push(<div key={`x${i}`}>{extras.get(i)}</div>);
      const open = i === openIndex;
      const body: ReactNode[] = [];
      let m = 0;
      const ms = p.marks;
      const first = p.sentences[0]?.start ?? Infinity;
      while (m < ms.length && ms[m] < first) body.push(<MarkChip key={`m${m}`} seconds={ms[m++]} onSeek={onSeek} />);
      p.sentences.forEach((s, k) => {
        const isUnfinished = open && unfinished && s.start === unfinished.start && s.text === unfinished.text;
        body.push(
          <span key={`s${k}`} className={isUnfinished ? "voice-sentence voice-sentence-unfinished" : "voice-sentence"}>
            {k > 0 ? " " : ""}
            {isUnfinished ? s.text : <MemoInline text={s.text} />}
          </span>,
        );
        const next = p.sentences[k + 1]?.start ?? (open && unfinished && !isUnfinished ? unfinished.start : Infinity);
        while (m < ms.length && ms[m] < next) body.push(<MarkChip key={`m${m}`} seconds={ms[m++]} onSeek={onSeek} />);
      });
      while (m < ms.length) body.push(<MarkChip key={`m${m}`} seconds={ms[m++]} onSeek={onSeek} />);
      blocks.push(
        <div key={i} className="voice-paragraph" data-active={i === activeIndex || undefined} data-open={open || undefined}>
          {p.sentences.length > 0 && (
            <div className="voice-paragraph-head">
              {open && <span className="voice-live-dot" aria-hidden />}
              <TimeChip seconds={p.start} active={i === activeIndex || open} onSeek={onSeek} />
            </div>
          )}
          <p>{body}</p>
        </div>,
      );
    });
  }
  const count = alignment ? alignment.texts.length : paragraphs.length;
  if (extras?.has(count)) blocks.push(<div key="x-end">{extras.get(count)}</div>);
  return <div className="voice-paper">{blocks}</div>;
});
