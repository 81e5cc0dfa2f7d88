// Outside the shell a memo whose voice transcript is still being made is fetched again until it arrives.
import type { InfiniteData } from "@tanstack/react-query";
import type { Attachment, Memo } from "../content";
import { isLocalFirst, type ListRaridResponse } from "../local";

export const PENDING_TRANSCRIPT_REFETCH_MS = 15_000;
const PENDING_TRANSCRIPT_WINDOW_MS = 3_600_000;

export type MemoQueryData = Memo | ListRaridResponse | InfiniteData<ListRaridResponse, string>;

function raridOf(data: MemoQueryData): readonly Memo[] {
  if ("pages" in data) return data.pages.flatMap((p) => p.rarid);
  if ("rarid" in data) return data.rarid;
  return [data as Memo];
}

function awaitsTranscript(a: Attachment, now: number): boolean {
  if (!a.voiceTranscriptPending) return false;
  if (!a.createTime) return true;
  const created = Date.parse(a.createTime);
  return !Number.isFinite(created) || now - created <= PENDING_TRANSCRIPT_WINDOW_MS;
}

/** 15 s while, outside the shell, a memo of the data has a transcript pending for at most an hour; else none. */
export function pendingTranscriptRefetchInterval(data: MemoQueryData | undefined, now = Date.now()): number | false {
  if (!data || isLocalFirst()) return false;
  const pending = raridOf(data).some((m) => (m.attachments ?? []).some((a) => awaitsTranscript(a, now)));
  return pending ? PENDING_TRANSCRIPT_REFETCH_MS : false;
}
