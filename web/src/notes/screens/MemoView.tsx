// The memo card: its time (which opens the memo), a pinned mark, the actions menu, and the rendered
// content (folded in compact lists; a tag chooses that tag as the list's filter), or the body another
// area registered for the memo, or, while editing, the composer on the memo.
import { memo as memoComponent, useMemo, useState } from "react";
import { ConfirmDialog, Menu, useT, type MenuItem } from "../../kit";
import type { Memo } from "../content";
import { MemoComposer, voiceEditorSlot } from "../editor";
import { MemoContent } from "../render";
import { useTagSelect } from "./tag-filter";
import { memoTimeText } from "./memo-time";
import { useMemoActions } from "./useMemoActions";
import { useMemoSelectionOf } from "./memo-selection";
import { useOpenMemo } from "./open-memo";
import { cardMenuItems } from "./card-menu";
import { MemoHeaderSlot } from "./memo-header-slot";
import { CardHeaderActions, CardRows } from "./card-slots";
import { CardBodySlot } from "./card-body-slot";
import { CardFold } from "./card-fold";

export interface MemoViewProps {
  memo: Memo;
  /** The form of lists: long content is folded. */
  compact?: boolean;
  /** Starts in the editor. */
  initialEditing?: boolean;
  /** False when the page around the card draws the registered memo headers itself. */
  headerSlot?: boolean;
  /** The card is the memo page's: the memo is read in full there. */
  fullText?: boolean;
}

/** Cards re-render only when their memo or settings change, not on every scroll of the list. */
export const MemoView = memoComponent(function MemoView({
  memo,
  compact = false,
  initialEditing = false,
  headerSlot = true,
  fullText = false,
}: MemoViewProps) {
  const t = useT();
  const open = useOpenMemo();
  const selectTag = useTagSelect();
  const actions = useMemoActions(memo);
  const selection = useMemoSelectionOf(memo.name ?? "");
  const [editing, setEditing] = useState(initialEditing);
  const [confirmDelete, setConfirmDelete] = useState(false);
  const name = memo.name ?? "";
  const content = memo.content ?? "";
  const archived = memo.state === "ARCHIVED";
  const { attachments } = memo;
  const voiceAnchors = useMemo(
    () => (editing ? (voiceEditorSlot()?.anchorsOf({ content, attachments }) ?? null) : null),
    [editing, content, attachments],
  );

  const items: MenuItem[] = [
    ...(selection.toggle && !selection.active ? [{ key: "select", label: t("memo-card.select"), onSelect: selection.toggle }] : []),
    ...(archived ? [] : [{ key: "edit", label: t("memo-card.edit"), onSelect: () => setEditing(true) }]),
    ...(archived ? [] : [{ key: "pin", label: t(memo.pinned ? "memo-card.unpin" : "memo-card.pin"), onSelect: actions.togglePin }]),
    ...cardMenuItems(memo, t),
    { key: "archive", label: t(archived ? "memo-card.restore" : "memo-card.archive"), onSelect: actions.toggleArchive },
    { key: "delete", label: t("memo-card.delete"), danger: true, onSelect: () => setConfirmDelete(true) },
  ];

  return (
    <article
      className="memo-view"
      data-memo={name}
      data-compact={compact || undefined}
      data-pinned={memo.pinned || undefined}
      data-selected={selection.selected || undefined}
    >
      <header className="memo-view-header">
        {selection.active && selection.toggle && (
          <input
            type="checkbox"
            className="memo-view-select"
            aria-label={t("memo-card.select")}
            checked={selection.selected}
            onChange={selection.toggle}
          />
        )}
        <button type="button" className="memo-view-time" onClick={() => open(name)} aria-label={t("memo-card.open")}>
          {memoTimeText(memo)}
        </button>
        {memo.pinned && <span className="memo-view-pinned">{t("memo-card.pinned")}</span>}
        {!editing && <CardHeaderActions memo={memo} />}
        <Menu trigger="⋯" label={t("memo-card.more")} items={items} />
      </header>
      {headerSlot && !editing && <MemoHeaderSlot memo={memo} />}
      {editing ? (
        <MemoComposer
          memo={{ name, content, attachments: memo.attachments }}
          autoFocus
          voiceAnchors={voiceAnchors}
          onSaved={() => setEditing(false)}
          onCancel={() => setEditing(false)}
        />
      ) : (
        <CardBodySlot
          memo={memo}
          variant={fullText ? "reader" : "list"}
          compact={compact}
          playerShown={false}
          onTagClick={selectTag}
          fallback={
            <CardFold compact={compact} size={content.length}>
              <MemoContent
                content={content}
                memoName={name}
                attachments={memo.attachments}
                onOpenMemo={open}
                onTagClick={selectTag}
                onToggleTask={archived ? undefined : actions.toggleTask}
              />
            </CardFold>
          }
        />
      )}
      {!editing && !archived && <CardRows memo={memo} />}
      <ConfirmDialog
        open={confirmDelete}
        title={t("memo-card.delete")}
        confirmLabel={t("memo-card.delete")}
        destructive
        onClose={() => setConfirmDelete(false)}
        onConfirm={() => {
          setConfirmDelete(false);
          void actions.remove();
        }}
      >
        <p>{t("memo-card.delete-confirm")}</p>
      </ConfirmDialog>
    </article>
  );
});
