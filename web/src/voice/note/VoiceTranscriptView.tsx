// The transcript of a voice memo read against its recording: nothing unless the text still
// corresponds to the timeline; then the summary block's card and the paper, its active paragraph
// following this recording's player nearest to it. Read in full ("reader") the recordings' players stand where
// their markers stand; in lists ("list") summary and paper fold, with the recording's mini player below.
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { AudioPlayer, CardFold, onAudioTime, seekAudio, type Attachment } from "../../notes";
import { SummaryCard } from "../ai/SummaryView";
import { summaryFromContent } from "../ai/summary-block";
import type { VoiceAiActions } from "../ai/useVoiceAiActions";
import { buildTranscript } from "./model";
import { playerPlaces } from "./speech-lines";
import { activeParagraphAt } from "./timeline";
import { VoicePaper } from "./VoicePaper";
import "./voice-card.css";

export interface VoiceTranscriptViewProps {
  attachment: Attachment;
  content: string;
  /** The memo's attachments: the recordings its audio markers name. */
  attachments?: readonly Attachment[];
  variant?: "reader" | "list";
  /** The form of lists: long transcripts fold. */
  compact?: boolean;
  /** Audio attachments whose player the surface shows elsewhere. */
  hiddenPlayers?: readonly string[];
  /** The memo's AI actions: read in full, the summary card regenerates through them. */
  ai?: Pick<VoiceAiActions, "regenerateSummary" | "summaryState">;
}

const NONE: readonly string[] = [];

/** The players of the content's audio markers, by the paragraph they go before; this recording's after the last when unmarked. */
function readerExtras(
  content: string,
  attachment: Attachment,
  attachments: readonly Attachment[],
  hidden: readonly string[],
  count: number,
): Map<number, ReactNode> {
  const name = attachment.name ?? "";
  const places = playerPlaces(content);
  if (!places.some((p) => p.name === name)) places.push({ name, before: count });
  const extras = new Map<number, ReactNode[]>();
  for (const { name: player, before } of places) {
    if (hidden.includes(player)) continue;
    const record = player === name ? attachment : (attachments.find((a) => a.name === player) ?? { name: player });
    const at = Math.min(before, count);
    extras.set(at, [...(extras.get(at) ?? []), <AudioPlayer key={player} attachment={record} marks={record.voiceMarks} />]);
  }
  return new Map([...extras].map(([at, players]) => [at, <>{players}</>]));
}

export function VoiceTranscriptView({
  attachment,
  content,
  attachments = [],
  variant = "reader",
  compact = false,
  hiddenPlayers = NONE,
  ai,
}: VoiceTranscriptViewProps) {
  const name = attachment.name ?? "";
  const transcript = useMemo(() => buildTranscript(content, attachment), [content, attachment]);
  const summary = useMemo(() => summaryFromContent(content), [content]);
  const [active, setActive] = useState(-1);
  const root = useRef<HTMLDivElement>(null);
  const paragraphs = transcript.timelineParagraphs;
  useEffect(
    () =>
      onAudioTime(
        name,
        (seconds) => setActive(activeParagraphAt(paragraphs, seconds)),
        () => root.current,
      ),
    [name, paragraphs],
  );
  const aligned = !transcript.matched && transcript.alignment?.reliable === true;
  const voiced = useMemo(() => paragraphs.filter((p) => p.sentences.length > 0), [paragraphs]);
  const count = aligned ? transcript.speechParagraphs.length : paragraphs.length;
  const extras = useMemo(
    () => (variant === "reader" ? readerExtras(content, attachment, attachments, hiddenPlayers, count) : undefined),
    [variant, content, attachment, attachments, hiddenPlayers, count],
  );
  if (!transcript.structured) return null;
  const seek = (seconds: number, from: Element) => void seekAudio(name, seconds, from);
  const paper = aligned ? (
    <VoicePaper
      sentences={transcript.sentences}
      marks={transcript.marks}
      voiceParagraphs={voiced}
      alignment={{ texts: transcript.speechParagraphs, voiceByParagraph: transcript.alignment!.voiceByParagraph }}
      activeIndex={voiced.indexOf(paragraphs[active])}
      onSeek={seek}
      extras={extras}
    />
  ) : (
    <VoicePaper
      sentences={transcript.sentences}
      marks={transcript.marks}
      voiceParagraphs={paragraphs}
      activeIndex={active}
      onSeek={seek}
      extras={extras}
    />
  );
  const regenerable = variant === "reader" && ai;
  const card = summary && (
    <SummaryCard
      summary={summary}
      onRegenerate={regenerable ? () => void ai.regenerateSummary() : undefined}
      regenerating={regenerable ? ai.summaryState.open && ai.summaryState.status === "loading" : false}
    />
  );
  if (variant === "reader")
    return (
      <div ref={root} className="voice-transcript" data-variant="reader">
        {card}
        {paper}
      </div>
    );
  return (
    <div ref={root} className="voice-transcript" data-variant="list">
      <CardFold compact={compact} size={transcript.content.length}>
        {card}
        {paper}
      </CardFold>
      {!hiddenPlayers.includes(name) && <AudioPlayer attachment={attachment} mini marks={attachment.voiceMarks} />}
    </div>
  );
}
