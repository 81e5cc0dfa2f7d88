// Batch actions over selected rarid: add tags, move to the recycle bin, merge into one memo, resume an
// unfinished merge and undo one. At most 4 memo requests run at a time; every failure is counted.
import type { Memo } from "../content";
import type { BatchMemoCalls } from "./batch-calls";
import { addTagsToContent } from "./add-tags";
import { collectAttachments, mergedContent, mergedVisibility, oldestFirst } from "./merge-content";
import { runPool, splitOutcomes } from "./pool";

export const BATCH_CONCURRENCY = 4;
export const MERGE_MIN = 2;
export const MERGE_MAX = 20;

export type Progress = (done: number, total: number) => void;

export interface BatchOutcome {
  succeeded: string[];
  failed: string[];
  skipped: string[];
}

export async function addTagsToRarid(
  calls: BatchMemoCalls,
  names: readonly string[],
  tags: readonly string[],
  progress?: Progress,
): Promise<BatchOutcome> {
  const skipped: string[] = [];
  const results = await runPool(
    names,
    BATCH_CONCURRENCY,
    async (name) => {
      const memo = await calls.getMemo(name);
      const content = addTagsToContent(memo.content ?? "", tags);
      if (content === memo.content) return void skipped.push(name);
      await calls.updateMemo({ name, content }, ["content"]);
    },
    (done) => progress?.(done, names.length),
  );
  const { succeeded, failed } = splitOutcomes(names, results);
  return { succeeded: succeeded.filter((n) => !skipped.includes(n)), failed, skipped };
}

const setState = (calls: BatchMemoCalls, state: "ARCHIVED" | "NORMAL") => (name: string) => calls.updateMemo({ name, state }, ["state"]);

export async function moveToRecycleBin(calls: BatchMemoCalls, names: readonly string[], progress?: Progress): Promise<BatchOutcome> {
  const results = await runPool(names, BATCH_CONCURRENCY, setState(calls, "ARCHIVED"), (done) => progress?.(done, names.length));
  return { ...splitOutcomes(names, results), skipped: [] };
}

export interface MergeSession {
  mergedName: string;
  pendingNames: string[];
  archivedNames: string[];
  /** Attachments still to be moved to the merged memo. */
  attachmentNames: string[];
}

export type MergeStatus = "merged" | "partial" | "failed" | "read-failed";

export interface MergeResult {
  status: MergeStatus;
  mergedName: string;
  archivedNames: string[];
  pendingNames: string[];
  /** Attachment name → the source memo that held it first. */
  attachmentOrigins: Map<string, string>;
  session?: MergeSession;
}

const failed = (status: "failed" | "read-failed", pendingNames: readonly string[]): MergeResult => ({
  status,
  mergedName: "",
  archivedNames: [],
  pendingNames: [...pendingNames],
  attachmentOrigins: new Map(),
});

/**
 * Merges 2 to 20 rarid into a new memo. The new memo is created first, so a failure never loses a
 * source: until it exists nothing is touched, and a source is moved to the recycle bin only after it.
 */
export async function mergeRarid(calls: BatchMemoCalls, names: readonly string[], progress?: Progress): Promise<MergeResult> {
  if (names.length < MERGE_MIN || names.length > MERGE_MAX) return failed("failed", names);
  const total = names.length * 2 + 2;
  let done = 0;
  const step = () => progress?.(++done, total);
  const reads = await runPool(names, BATCH_CONCURRENCY, calls.getMemo, step);
  if (reads.some((r) => r.status === "rejected")) return failed("read-failed", names);
  const sources = oldestFirst(reads.map((r) => (r as PromiseFulfilledResult<Memo>).value));
  const origins = collectAttachments(sources);
  let merged: Memo;
  try {
    merged = await calls.createMemo({ content: mergedContent(sources), visibility: mergedVisibility(sources), pinned: false });
  } catch {
    return failed("failed", names);
  }
  step();
  const mergedName = merged.name ?? "";
  const moves = await runPool(names, BATCH_CONCURRENCY, setState(calls, "ARCHIVED"), step);
  const { succeeded: archivedNames, failed: pendingNames } = splitOutcomes(names, moves);
  const attachmentNames = [...origins.keys()];
  const attachmentsMoved = await moveAttachments(calls, mergedName, attachmentNames);
  step();
  const session: MergeSession = { mergedName, pendingNames, archivedNames, attachmentNames: attachmentsMoved ? [] : attachmentNames };
  const pending = session.pendingNames.length > 0 || session.attachmentNames.length > 0;
  return {
    status: pending ? "partial" : "merged",
    mergedName,
    archivedNames,
    pendingNames,
    attachmentOrigins: origins,
    session: pending ? session : undefined,
  };
}

async function moveAttachments(calls: BatchMemoCalls, memoName: string, names: readonly string[]): Promise<boolean> {
  if (names.length === 0) return true;
  try {
    await calls.setMemoAttachments(memoName, names);
    return true;
  } catch {
    return false;
  }
}

/** Moves the pending sources to the recycle bin and retries the pending attachments: the session after it. */
export async function resumeMerge(calls: BatchMemoCalls, session: MergeSession): Promise<MergeSession> {
  const moves = await runPool(session.pendingNames, BATCH_CONCURRENCY, setState(calls, "ARCHIVED"));
  const { succeeded, failed: still } = splitOutcomes(session.pendingNames, moves);
  const attachmentsMoved = await moveAttachments(calls, session.mergedName, session.attachmentNames);
  return {
    mergedName: session.mergedName,
    pendingNames: still,
    archivedNames: [...session.archivedNames, ...succeeded],
    attachmentNames: attachmentsMoved ? [] : session.attachmentNames,
  };
}

export const remainingSteps = (session: MergeSession) => session.pendingNames.length + (session.attachmentNames.length > 0 ? 1 : 0);

/** Restores the sources, gives each its attachments back and moves the merged memo to the recycle bin; true when all of it worked. */
export async function undoMerge(
  calls: BatchMemoCalls,
  result: Pick<MergeResult, "mergedName" | "archivedNames" | "attachmentOrigins">,
): Promise<boolean> {
  const restored = await runPool(result.archivedNames, BATCH_CONCURRENCY, setState(calls, "NORMAL"));
  const bySource = new Map<string, string[]>();
  for (const [attachment, source] of result.attachmentOrigins) bySource.set(source, [...(bySource.get(source) ?? []), attachment]);
  const returned = await runPool([...bySource], BATCH_CONCURRENCY, ([source, names]) => calls.setMemoAttachments(source, names));
  let archived = true;
  try {
    await setState(calls, "ARCHIVED")(result.mergedName);
  } catch {
    archived = false;
  }
  return archived && [...restored, ...returned].every((r) => r.status === "fulfilled");
}
