// The action bar at the bottom of the page while rarid are selected: cancel, add tags, move to the
// recycle bin and more (merge or resume it, clear the selection). Escape leaves selection mode.
import { useEffect, useState } from "react";
import { Menu, useT, ConfirmDialog } from "../../kit";
import { AddTagsDialog } from "./AddTagsDialog";
import type { BatchMemoCalls } from "./batch-calls";
import { MERGE_MAX, MERGE_MIN, remainingSteps } from "./batch-ops";
import { useMemoSelection, type MemoSelection } from "./selection";
import { useBatchActions } from "./useBatchActions";
import "./batch.css";

export interface SelectionDockProps {
  tagCounts: Readonly<Record<string, number>>;
  branchCounts?: Readonly<Record<string, number>>;
  calls?: BatchMemoCalls;
}

type Open = "tags" | "recycle" | "merge" | null;

const overlayOpen = () => document.querySelector('[role="dialog"], [role="alertdialog"], [role="menu"]') !== null;

export function SelectionDock(props: SelectionDockProps) {
  const selection = useMemoSelection();
  if (!selection?.active) return null;
  return <Dock {...props} selection={selection} />;
}

function Dock({ selection, tagCounts, branchCounts = {}, calls }: SelectionDockProps & { selection: MemoSelection }) {
  const t = useT();
  const actions = useBatchActions(selection, calls);
  const [open, setOpen] = useState<Open>(null);
  const count = selection.selected.size;
  const busy = selection.progress !== null;
  const mergeable = count >= MERGE_MIN && count <= MERGE_MAX;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented || busy || overlayOpen()) return;
      selection.exit();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [busy, selection]);

  const mergeHint =
    count > MERGE_MAX
      ? t("mobile-list-menu.merge-too-many", { limit: MERGE_MAX })
      : count < MERGE_MIN
        ? t("mobile-list-menu.merge-needs-two")
        : String(count);
  const session = selection.mergeSession;
  const percent =
    selection.progress && selection.progress.total > 0 ? Math.round((selection.progress.done / selection.progress.total) * 100) : 0;
  const close = () => setOpen(null);

  return (
    <div className="batch-dock" role="toolbar" aria-label={t("mobile-list-menu.selection")}>
      <button type="button" disabled={busy} onClick={selection.exit}>
        {t("common.cancel")}
      </button>
      <button type="button" disabled={busy || count === 0} onClick={() => setOpen("tags")}>
        {t("common.tags")}
      </button>
      <button type="button" data-danger disabled={busy || count === 0} onClick={() => setOpen("recycle")}>
        {t("common.delete")} <span className="batch-badge">{count}</span>
      </button>
      <Menu
        label={t("common.more")}
        trigger={t("common.more")}
        items={[
          session
            ? {
                key: "resume",
                label: t("mobile-list-menu.resume-merge", { count: remainingSteps(session) }),
                disabled: busy,
                onSelect: () => void actions.resume(),
              }
            : {
                key: "merge",
                label: (
                  <span className="batch-menu-row">
                    {t("mobile-list-menu.merge")}
                    <small>{mergeHint}</small>
                  </span>
                ),
                disabled: busy || !mergeable,
                onSelect: () => setOpen("merge"),
              },
          null,
          { key: "clear", label: t("mobile-list-menu.clear-selection"), disabled: busy || count === 0, onSelect: selection.clearSelection },
        ]}
      />
      {open === "tags" && (
        <AddTagsDialog
          tagCounts={tagCounts}
          branchCounts={branchCounts}
          running={busy}
          progress={selection.progress}
          onClose={close}
          onSave={async (tags) => {
            const done = await actions.addTags(tags);
            if (done) close();
            return done;
          }}
        />
      )}
      {open === "recycle" && (
        <ConfirmDialog
          title={t("mobile-list-menu.confirm-title", { count })}
          confirmLabel={t("mobile-list-menu.confirm-move")}
          destructive
          busy={busy}
          onClose={close}
          onConfirm={() => void actions.moveToRecycleBin().finally(close)}
        >
          <p>{t("mobile-list-menu.confirm-description")}</p>
        </ConfirmDialog>
      )}
      {open === "merge" && (
        <ConfirmDialog
          title={t("mobile-list-menu.merge-confirm-title", { count })}
          confirmLabel={t("mobile-list-menu.merge")}
          busy={busy}
          onClose={close}
          onConfirm={() => void actions.merge().finally(close)}
        >
          <p>{busy ? t("mobile-list-menu.merge-progress", { percent }) : t("mobile-list-menu.merge-confirm-description", { count })}</p>
        </ConfirmDialog>
      )}
    </div>
  );
}
