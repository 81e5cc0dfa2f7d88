// What the import dialog shows of a job: its progress, the counts of a stopped run, the quota gap.
import type { ImportJob, ImportStatus } from "./import-api";

export type ImportStep = "upload" | "precheck" | "importing" | "done" | "space" | "invalid" | "stopped" | "interrupted";

export const POLL_MS = 1_500;

export const handled = (job: ImportJob) => (job.processedCards ?? 0) + (job.skippedCards ?? 0);

/** Percent of the cards handled, 0 without cards. */
export function progressPercent(job: ImportJob): number {
  const total = job.totalCards ?? 0;
  return total > 0 ? Math.min(100, Math.round((100 * handled(job)) / total)) : 0;
}

/** Cards neither written nor skipped, not below 0. */
export const pendingCards = (job: ImportJob) => Math.max(0, (job.totalCards ?? 0) - handled(job));

/** The space an import still has: limit − used, not below 0. */
export const spaceLeft = (usedBytes = 0, limitBytes = 0) => Math.max(0, limitBytes - usedBytes);

/** The step a finished job moves the dialog to. */
export function finalStep(status: ImportStatus): ImportStep | undefined {
  if (status === "DONE") return "done";
  if (status === "CANCELED") return "stopped";
  if (status === "FAILED") return "interrupted";
  return undefined;
}
