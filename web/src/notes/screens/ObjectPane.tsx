// The side pane of one memo, beside the list in the workspace or filling a note window: a header with
// the memo's title, its actions and its more menu (the print preview), the voice recording's player at
// the top, the rendered memo (or the body another area registered for it) or its editor, and the side
// rail (relations or outline).
import { Code, ConnectError } from "@connectrpc/connect";
import { Fragment, useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { errorText, Menu, useT } from "../../kit";
import { titleFromContent, type Attachment } from "../content";
import { MemoComposer, voiceEditorSlot, type ComposerHandle } from "../editor";
import { useMemo as useMemoQuery, useUpdateMemo } from "../queries";
import { taskBoxWrite } from "./useMemoActions";
import { AudioPlayer, MemoContent } from "../render";
import { CardBodySlot } from "./card-body-slot";
import { usePaneExtensions, type PaneEditing } from "./pane-extension-slot";
import { MemoPrintPreview } from "./MemoPrintPreview";
import { useOpenMemo } from "./open-memo";
import { PaneRail, type RailTab } from "./PaneRail";

export interface ObjectPaneProps {
  memoName: string;
  /** "window" fills a note window; "pane" sits beside a list. */
  form?: "pane" | "window";
  /** "push": the rail is shown beside the text; "off": hidden. */
  rail?: "push" | "off";
  railTab?: RailTab;
  /** The rail button shows as pressed. */
  railButtonPressed?: boolean;
  /** A rail tab (or the rail button, with "relations") was chosen. */
  onRailTab?(tab: RailTab): void;
  /** Each increase starts the editor. */
  editRequest?: number;
  /** The edit button asks its host; without a host the pane starts editing itself. */
  onEditRequest?(): void;
  onClose?(): void;
  /** The memo is gone (deleted, or unknown to the service). */
  onGone?(): void;
  /** Placed at the end of the header (window buttons). */
  headerEnd?: ReactNode;
}

const TITLE_LENGTH = 60;

const voiceAttachment = (attachments: readonly Attachment[] | undefined) => attachments?.find((a) => a.type?.startsWith("audio/"));

export function ObjectPane({
  memoName,
  form = "pane",
  rail = "off",
  railTab = "relations",
  railButtonPressed = false,
  onRailTab,
  editRequest = 0,
  onEditRequest,
  onClose,
  onGone,
  headerEnd,
}: ObjectPaneProps) {
  const t = useT();
  const open = useOpenMemo();
  const query = useMemoQuery(memoName, memoName !== "");
  const [editing, setEditing] = useState(false);
  const [printing, setPrinting] = useState(false);
  const body = useRef<HTMLDivElement>(null);
  const seenRequest = useRef(editRequest);
  const memo = query.data;
  const gone = query.isError && query.error instanceof ConnectError && query.error.code === Code.NotFound;

  useEffect(() => {
    if (editRequest !== seenRequest.current) setEditing(true);
    seenRequest.current = editRequest;
  }, [editRequest]);
  useEffect(() => {
    setEditing(false);
    setPrinting(false);
  }, [memoName]);
  useEffect(() => {
    if (gone) onGone?.();
  }, [gone, onGone]);

  const closePreview = useCallback(() => setPrinting(false), []);
  const composer = useRef<ComposerHandle>(null);
  const update = useUpdateMemo();
  const extensions = usePaneExtensions();
  const paneEditing: PaneEditing = {
    editor: editing ? composer.current : null,
    save: (next) => update.mutateAsync({ update: { name: memoName, content: next }, updateMask: ["content"] }).then(() => undefined),
  };
  // Registered once at start-up, so the hooks run in the same order on every render.
  const added = extensions.map((e) => e.useMenu?.(memo, paneEditing));
  const content = memo?.content ?? "";
  const attachments = memo?.attachments;
  const audio = voiceAttachment(attachments);
  const voiceAnchors = useMemo(
    () => (editing ? (voiceEditorSlot()?.anchorsOf({ content, attachments }) ?? null) : null),
    [editing, content, attachments],
  );
  const showHeading = (index: number) =>
    body.current?.querySelectorAll("h1, h2, h3, h4, h5, h6")[index]?.scrollIntoView({ block: "start" });

  return (
    <div className="object-pane" data-form={form} data-rail={rail} data-memo={memoName}>
      <header className="object-pane-header">
        <h2 className="object-pane-title">{memo ? titleFromContent(content, TITLE_LENGTH) || t("compose.untitled") : t("common.memo")}</h2>
        {memo && !editing && (
          <button type="button" onClick={() => (onEditRequest ? onEditRequest() : setEditing(true))}>
            {t("memo-card.edit")}
          </button>
        )}
        {onRailTab && (
          <button
            type="button"
            aria-pressed={railButtonPressed}
            aria-label={t("memo-pane.toggle-rail")}
            onClick={() => onRailTab("relations")}
          >
            ☰
          </button>
        )}
        {memo && (
          <Menu
            trigger="⋯"
            label={t("memo-card.more")}
            items={[{ key: "print", label: t("menu.print"), onSelect: () => setPrinting(true) }, ...added.flatMap((a) => a?.items ?? [])]}
          />
        )}
        {onClose && (
          <button type="button" aria-label={t("common.close")} onClick={onClose}>
            ×
          </button>
        )}
        {headerEnd}
      </header>
      <div className="object-pane-main">
        <div className="object-pane-body" ref={body}>
          {query.isPending && memoName !== "" && <p className="object-pane-status">{t("common.loading")}</p>}
          {query.isError && (
            <p className="object-pane-status" role="alert">
              {gone ? t("memo-detail.not-found") : `${t("memo-detail.load-failed")} ${errorText(query.error)}`}
            </p>
          )}
          {memo && extensions.some((e) => e.Top)
            ? extensions.map((e, i) => e.Top && <e.Top key={i} memo={memo} />)
            : memo && audio && <AudioPlayer attachment={audio} marks={audio.voiceMarks} />}
          {memo &&
            (editing ? (
              <MemoComposer
                composerRef={composer}
                memo={{ name: memoName, content, attachments: memo.attachments }}
                autoFocus
                fullHeight
                voiceAnchors={voiceAnchors}
                onSaved={() => setEditing(false)}
                onCancel={() => setEditing(false)}
              />
            ) : (
              <CardBodySlot
                memo={memo}
                variant="reader"
                compact={false}
                playerShown={audio !== undefined}
                fallback={
                  <MemoContent
                    content={content}
                    memoName={memoName}
                    attachments={memo.attachments}
                    onOpenMemo={open}
                    onToggleTask={taskBoxWrite(paneEditing.save, content)}
                  />
                }
              />
            ))}
        </div>
        {rail === "push" && onRailTab && (
          <PaneRail memoName={memoName} content={content} tab={railTab} onTab={onRailTab} onHeading={showHeading} />
        )}
      </div>
      {added.map((a, i) => a?.overlay && <Fragment key={i}>{a.overlay}</Fragment>)}
      {memo && printing && <MemoPrintPreview content={content} attachments={memo.attachments} onClose={closePreview} />}
    </div>
  );
}
