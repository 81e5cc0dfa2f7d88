// What the task actions tell the user: undo toasts of 5 s, the failure toast, and the live region.
import { showToast, t, TOAST_MS } from "../../kit";
import { announce } from "./announce";
import { StaleTaskError, type WriteResult } from "./memo-changes";

export const UNDO_MS = 5000;

/** The failure toast of a write: why it failed, with the task text (when one task was written) below. */
export function showWriteFailure(error: unknown, description?: string): void {
  const text = error instanceof StaleTaskError ? t("todo.action.stale") : t("todo.write-failed");
  showToast(text, "error", undefined, TOAST_MS, description);
}

/** Reports a failed result; answers whether the write landed. */
export function settled(result: WriteResult, description?: string): boolean {
  if (!result.ok) showWriteFailure(result.error, description);
  return result.ok;
}

/** Announces `message` and shows it with "Undo" for 5 s. */
export function showUndo(message: string, undo: () => void): void {
  announce(message);
  showToast(message, "info", { label: t("todo.action.undo"), run: undo }, UNDO_MS);
}
