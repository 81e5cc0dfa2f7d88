// The dock's batch actions: run them over the selection with progress, then report and refresh.
import { useQueryClient } from "@tanstack/react-query";
import { useNavigate } from "react-router";
import { showToast, t, toast } from "../../kit";
import { memoNamePrefix } from "../content";
import { refreshAfterBatch } from "./after-batch";
import { pageBatchCalls, type BatchMemoCalls } from "./batch-calls";
import { addTagsToRarid, mergeRarid, moveToRecycleBin, remainingSteps, resumeMerge, undoMerge, type MergeResult } from "./batch-ops";
import type { MemoSelection } from "./selection";

const UNDO_TOAST_MS = 8_000;

export function useBatchActions(selection: MemoSelection, calls: BatchMemoCalls = pageBatchCalls) {
  const client = useQueryClient();
  const navigate = useNavigate();
  const names = [...selection.selected];
  const progress = (done: number, total: number) => selection.setProgress({ done, total });
  const openMemo = (name: string) => navigate({ pathname: "/", search: `?memo=${encodeURIComponent(name.slice(memoNamePrefix.length))}` });

  async function running<T>(job: () => Promise<T>): Promise<T> {
    selection.setProgress({ done: 0, total: names.length });
    try {
      return await job();
    } finally {
      selection.setProgress(null);
    }
  }

  const undo = async (result: MergeResult) => {
    const ok = await undoMerge(calls, result).catch(() => false);
    refreshAfterBatch(client, [result.mergedName]);
    if (!ok) return toast.error(t("message.error"));
    toast.success(t("mobile-list-menu.merge-undone"));
    navigate("/");
  };

  return {
    /** True when the dialog may close: every memo got its tags (or was skipped). */
    addTags: (tags: string[]) =>
      running(async () => {
        const outcome = await addTagsToRarid(calls, names, tags, progress);
        if (outcome.succeeded.length > 0) refreshAfterBatch(client);
        if (outcome.failed.length === 0) {
          selection.exit();
          toast.success(t("mobile-list-menu.added-count", { count: names.length }));
          return true;
        }
        const succeeded = names.length - outcome.failed.length;
        toast.error(succeeded > 0 ? t("mobile-list-menu.added-partial", { succeeded, failed: outcome.failed.length }) : t("message.error"));
        return false;
      }),
    moveToRecycleBin: () =>
      running(async () => {
        const outcome = await moveToRecycleBin(calls, names, progress);
        if (outcome.succeeded.length > 0) refreshAfterBatch(client, outcome.succeeded);
        if (outcome.failed.length === 0) {
          selection.exit();
          return toast.success(t("mobile-list-menu.moved-count", { count: names.length }));
        }
        if (outcome.succeeded.length === 0) return toast.error(t("message.error"));
        selection.replaceSelection(outcome.failed);
        toast.error(t("mobile-list-menu.moved-partial", { succeeded: outcome.succeeded.length, failed: outcome.failed.length }));
      }),
    merge: () =>
      running(async () => {
        const result = await mergeRarid(calls, names, progress).catch(() => undefined);
        if (result?.mergedName) refreshAfterBatch(client, result.archivedNames);
        if (!result || result.status === "failed") return toast.error(t("mobile-list-menu.merge-failed"));
        if (result.status === "read-failed") return toast.error(t("mobile-list-menu.merge-read-failed"));
        selection.setMergeSession(result.session ?? null);
        if (result.status === "merged") {
          selection.exit();
          openMemo(result.mergedName);
          const label = t("common.undo");
          return showToast(
            t("mobile-list-menu.merge-done-count", { count: result.archivedNames.length }),
            "success",
            { label, run: () => void undo(result) },
            UNDO_TOAST_MS,
          );
        }
        if (result.pendingNames.length === 0) return toast.error(t("mobile-list-menu.merge-attach-failed"));
        selection.replaceSelection(result.pendingNames);
        toast.error(t("mobile-list-menu.merge-partial", { done: result.archivedNames.length, failed: result.pendingNames.length }));
      }),
    resume: () =>
      running(async () => {
        const session = selection.mergeSession;
        if (!session) return;
        const after = await resumeMerge(calls, session);
        refreshAfterBatch(client, after.archivedNames);
        if (remainingSteps(after) === 0) {
          selection.setMergeSession(null);
          selection.exit();
          openMemo(after.mergedName);
          return toast.success(t("mobile-list-menu.merge-resumed-done"));
        }
        selection.setMergeSession(after);
        selection.replaceSelection(after.pendingNames);
        toast.error(t("mobile-list-menu.merge-attach-failed"));
      }),
  };
}
