// The body of a memo with a recording, on cards, the memo page and the side pane: when the recording's
// timeline still corresponds to the text, its transcript view, the memo's tags below it and the other
// attachments; otherwise the usual body, followed on full-text surfaces by a paper of the recording's
// marks. In lists the recordings outside the transcript show in an audio row with their state.
import { useMemo } from "react";
import { collectContentTags, markerForFile, MemoContent, seekAudio, type Attachment, type CardBodyProps, type Memo } from "../../notes";
import { useVoiceAiActions } from "../ai/useVoiceAiActions";
import { isAudio, pickCardVoiceAttachment, pickVoiceAttachment } from "./model";
import { AudioRow } from "./AudioRow";
import { playerPlaces } from "./speech-lines";
import { VoicePaper } from "./VoicePaper";
import { VoiceTranscriptView, type VoiceTranscriptViewProps } from "./VoiceTranscriptView";
import "./voice-card.css";

/** The attachments drawn as their media, one marker each. */
function AttachmentBlock({ attachments }: { attachments: readonly Attachment[] }) {
  const content = attachments.map((a) => markerForFile(a.name ?? "", a.type ?? "")).join("\n\n");
  if (content.trim() === "") return null;
  return <MemoContent className="voice-card-attachments" content={content} attachments={attachments} />;
}

function TagRow({ content, onTagClick }: { content: string; onTagClick?(tag: string): void }) {
  const tags = useMemo(() => collectContentTags(content), [content]);
  if (tags.length === 0) return null;
  return (
    <div className="voice-card-tags">
      {tags.map((tag) =>
        onTagClick ? (
          <button key={tag} type="button" className="memo-tag" data-tag={tag} onClick={() => onTagClick(tag)}>
            #{tag}
          </button>
        ) : (
          <span key={tag} className="memo-tag" data-tag={tag}>
            #{tag}
          </span>
        ),
      )}
    </div>
  );
}

/** A paper of the marks alone: the recording has no timeline that fits the text. */
function MarksPaper({ attachment }: { attachment: Attachment }) {
  const name = attachment.name ?? "";
  return <VoicePaper sentences={[]} marks={attachment.voiceMarks ?? []} onSeek={(s, from) => void seekAudio(name, s, from)} />;
}

/** Read in full, the transcript's summary card regenerates through the memo's AI actions. */
function ReaderTranscript({ memo, ...view }: Omit<VoiceTranscriptViewProps, "ai" | "variant"> & { memo: Memo }) {
  const ai = useVoiceAiActions(memo);
  return <VoiceTranscriptView {...view} variant="reader" ai={ai} />;
}

export function VoiceCardBody({ memo, variant, compact, playerShown, onTagClick, fallback }: CardBodyProps) {
  const content = memo.content ?? "";
  const { attachments } = memo;
  const chosen = useMemo(() => {
    const audio = (attachments ?? []).filter(isAudio);
    if (audio.length === 0) return null;
    return {
      audio,
      transcript: pickCardVoiceAttachment(content, attachments),
      player: playerShown ? pickVoiceAttachment(content, attachments)?.name : undefined,
      placed: new Set(playerPlaces(content).map((p) => p.name)),
    };
  }, [content, attachments, playerShown]);
  const hidden = useMemo(() => (chosen?.player ? [chosen.player] : []), [chosen]);
  if (!chosen) return fallback;
  const { audio, transcript, placed } = chosen;
  const list = variant === "list";
  if (!transcript) {
    const marked = list ? undefined : audio.find((a) => (a.voiceMarks ?? []).length > 0);
    return (
      <>
        {fallback}
        {marked && <MarksPaper attachment={marked} />}
        {list && <AudioRow recordings={audio} />}
      </>
    );
  }
  // Read in full, the players of marked recordings stand in the transcript; the rest join the block.
  const others = (attachments ?? []).filter((a) => a !== transcript && (list || !isAudio(a) || !placed.has(a.name ?? "")));
  return (
    <div className="voice-card-body">
      {list ? (
        <VoiceTranscriptView
          attachment={transcript}
          content={content}
          attachments={attachments}
          variant="list"
          compact={compact}
          hiddenPlayers={hidden}
        />
      ) : (
        <ReaderTranscript memo={memo} attachment={transcript} content={content} attachments={attachments} hiddenPlayers={hidden} />
      )}
      <TagRow content={content} onTagClick={onTagClick} />
      {list && <AudioRow recordings={others.filter(isAudio)} />}
      <AttachmentBlock attachments={list ? others.filter((a) => !isAudio(a)) : others} />
    </div>
  );
}
