// The voice-note page: the recording's player with the user's marks, then three pages side by side
// (transcript, summary, mind map) switched by a floating dock that hides while the page scrolls down.
import { useMemo, useRef, useState, type UIEvent } from "react";
import { Spinner, useT } from "../../kit";
import { AudioPlayer, MemoContent, type Attachment, type Memo } from "../../notes";
import { SummaryCard } from "../ai/SummaryView";
import type { ClipOption } from "../ai/clip-option";
import { useVoiceAiActions } from "../ai/useVoiceAiActions";
import { InlineMindmap } from "./InlineMindmap";
import { buildVoiceNoteModel } from "./model";
import { dockVisibility } from "./dock";
import { VoiceTranscriptView } from "./VoiceTranscriptView";
import "./voice-note.css";

export interface VoiceNotePageProps {
  memo: Memo;
  /** The recording; none for a clipped article. */
  attachment?: Attachment;
  marks: readonly number[];
  onToggleMark?(seconds: number): void;
  onDeleteAudio?(): Promise<void>;
  showPlayer?: boolean;
  showDock?: boolean;
  clip?: ClipOption;
  /** A click on the text that lands on nothing interactive. */
  onEdit?(): void;
}

const PAGES = [
  { key: "transcript", title: "voice-note.page.transcript", icon: "☰" },
  { key: "digest", title: "voice-note.page.digest", icon: "✦" },
  { key: "structure", title: "voice-note.page.structure", icon: "⌘" },
] as const;

const INTERACTIVE = "a, button, input, textarea, select, img, picture, video, audio, figure, [role=button], [contenteditable=true]";

export function VoiceNotePage({
  memo,
  attachment,
  marks,
  onToggleMark,
  onDeleteAudio,
  showPlayer = true,
  showDock = true,
  clip,
  onEdit,
}: VoiceNotePageProps) {
  const t = useT();
  const [page, setPage] = useState(0);
  const [dockHidden, setDockHidden] = useState(false);
  const lastScroll = useRef(0);
  const ai = useVoiceAiActions(memo, { clip });
  const model = useMemo(() => (attachment ? buildVoiceNoteModel(memo, attachment, marks) : null), [memo, attachment, marks]);
  const content = memo.content ?? "";
  const ownPlayer = useMemo(() => [attachment?.name ?? ""], [attachment?.name]);

  const summary = ai.summaryState.status === "ready" && ai.summaryState.summary ? ai.summaryState.summary : (model?.summary?.data ?? null);
  const mindmap = ai.mindmapState.status === "ready" && ai.mindmapState.mindmap ? ai.mindmapState.mindmap : (model?.mindmap?.data ?? null);
  const onScroll = (event: UIEvent<HTMLElement>) => {
    const top = event.currentTarget.scrollTop;
    setDockHidden((hidden) => dockVisibility(hidden, lastScroll.current, top));
    lastScroll.current = top;
  };
  const onTextClick = (event: React.MouseEvent) => {
    if (!(event.target as Element).closest(INTERACTIVE)) onEdit?.();
  };
  const summaryLoading = ai.summaryState.open && ai.summaryState.status === "loading";
  const mindmapLoading = ai.mindmapState.open && ai.mindmapState.status === "loading";

  return (
    <div className="voice-note-page" data-page={PAGES[page].key}>
      {showPlayer && attachment && (
        <AudioPlayer
          attachment={attachment}
          layout="mobile"
          marks={marks}
          onToggleMark={onToggleMark}
          onDeleteAudio={onDeleteAudio ? () => void onDeleteAudio().catch(() => undefined) : undefined}
        />
      )}
      <div className="voice-note-pager">
        <div className="voice-note-row" style={{ transform: `translateX(-${page * 100}%)` }}>
          <section className="voice-note-pane" inert={page !== 0} aria-hidden={page !== 0} onScroll={onScroll} onClick={onTextClick}>
            {model?.transcript.structured && attachment ? (
              <VoiceTranscriptView
                attachment={model.attachment}
                content={content}
                attachments={memo.attachments}
                hiddenPlayers={ownPlayer}
                ai={ai}
              />
            ) : (
              <MemoContent content={content} attachments={memo.attachments} />
            )}
          </section>
          <section className="voice-note-pane" inert={page !== 1} aria-hidden={page !== 1} onScroll={onScroll}>
            {summary ? (
              <>
                <SummaryCard summary={summary} onRegenerate={ai.regenerateSummary} regenerating={summaryLoading} />
                {ai.summaryState.status === "error" && <p className="voice-note-error">{ai.summaryState.error}</p>}
              </>
            ) : (
              <Empty
                title={t("voice-note.empty.digest")}
                description={
                  ai.summaryState.status === "error"
                    ? ai.summaryState.error
                    : (ai.summaryRefusal ?? t("voice-note.empty.digest-description"))
                }
                action={t("voice-note.empty.generate-digest")}
                loading={summaryLoading}
                refused={ai.summaryRefusal !== null}
                onAction={ai.summary}
              />
            )}
          </section>
          <section className="voice-note-pane voice-note-mindmap" inert={page !== 2} aria-hidden={page !== 2} onScroll={onScroll}>
            {mindmap ? (
              <>
                {ai.mindmapState.status === "error" && <p className="voice-note-error">{ai.mindmapState.error}</p>}
                <InlineMindmap mindmap={mindmap} regenerating={mindmapLoading} onRegenerate={ai.mindmapRegenerate} />
              </>
            ) : (
              <Empty
                title={t("voice-note.empty.structure")}
                description={ai.mindmapState.status === "error" ? ai.mindmapState.error : t("voice-note.empty.mindmap-description")}
                action={t("voice-note.empty.generate-mindmap")}
                loading={mindmapLoading}
                onAction={ai.mindmap}
              />
            )}
          </section>
        </div>
      </div>
      {showDock && (
        <div
          className="voice-note-dock"
          role="tablist"
          aria-label={t("voice-note.dock.label")}
          data-hidden={dockHidden || undefined}
          inert={dockHidden}
        >
          {PAGES.map((p, i) => (
            <button
              key={p.key}
              type="button"
              role="tab"
              aria-selected={page === i}
              aria-label={t(p.title)}
              title={t(p.title)}
              onClick={() => setPage(i)}
            >
              {p.icon}
            </button>
          ))}
          <span className="voice-note-dock-indicator" style={{ transform: `translateX(${page * 44}px)` }} />
        </div>
      )}
    </div>
  );
}

function Empty({
  title,
  description,
  action,
  loading,
  refused = false,
  onAction,
}: {
  title: string;
  description: string;
  action: string;
  loading: boolean;
  /** The action would be refused: the description says why and the button is disabled. */
  refused?: boolean;
  onAction(): void;
}) {
  const t = useT();
  return (
    <div className="voice-note-empty">
      <span className="voice-note-empty-icon" aria-hidden>
        ✦
      </span>
      <h3>{title}</h3>
      <p>{description}</p>
      <button type="button" disabled={loading || refused} onClick={onAction}>
        {loading ? (
          <>
            <Spinner /> {t("voice-note.empty.generating")}
          </>
        ) : (
          action
        )}
      </button>
    </div>
  );
}
