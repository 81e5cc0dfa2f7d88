// The transcript of a voice memo read against its recording: nothing unless the text still
// corresponds to the timeline; then the summary block's card and the paper, its active paragraph
// following this recording's player.
import { useEffect, useMemo, useState } from "react";
import { onAudioTime, seekAudio, type Attachment } from "../../notes";
import { SummaryCard } from "../ai/SummaryView";
import { summaryFromContent } from "../ai/summary-block";
import { buildTranscript } from "./model";
import { activeParagraphAt } from "./timeline";
import { VoicePaper } from "./VoicePaper";

export interface VoiceTranscriptViewProps {
  attachment: Attachment;
  content: string;
  onRegenerateSummary?(): void;
}

export function VoiceTranscriptView({ attachment, content, onRegenerateSummary }: VoiceTranscriptViewProps) {
  const name = attachment.name ?? "";
  const transcript = useMemo(() => buildTranscript(content, attachment), [content, attachment]);
  const summary = useMemo(() => summaryFromContent(content), [content]);
  const [active, setActive] = useState(-1);
  const paragraphs = transcript.timelineParagraphs;
  useEffect(() => onAudioTime(name, (seconds) => setActive(activeParagraphAt(paragraphs, seconds))), [name, paragraphs]);
  if (!transcript.structured) return null;
  const aligned = !transcript.matched && transcript.alignment?.reliable;
  const voiced = paragraphs.filter((p) => p.sentences.length > 0);
  const seek = (seconds: number) => void seekAudio(name, seconds);
  return (
    <div className="voice-transcript">
      {summary && <SummaryCard summary={summary} onRegenerate={onRegenerateSummary} />}
      {aligned ? (
        <VoicePaper
          sentences={transcript.sentences}
          marks={transcript.marks}
          voiceParagraphs={voiced}
          alignment={{ texts: transcript.speechParagraphs, voiceByParagraph: transcript.alignment!.voiceByParagraph }}
          activeIndex={voiced.indexOf(paragraphs[active])}
          onSeek={seek}
        />
      ) : (
        <VoicePaper
          sentences={transcript.sentences}
          marks={transcript.marks}
          voiceParagraphs={paragraphs}
          activeIndex={active}
          onSeek={seek}
        />
      )}
    </div>
  );
}
