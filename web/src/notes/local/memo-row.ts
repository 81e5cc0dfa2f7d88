// A row of table `memo` and its conversion to and from the service's memo record.
import type { Memo, MemoState, Visibility } from "../content";
import type { Row } from "./db";
import { payloadOfMemo, readPayload } from "./payload";

export type MemoSyncStatus = "synced" | "pending_create" | "dirty" | "deleted";

export interface MemoRow extends Row {
  name: string;
  state: string;
  creator: string;
  create_time: number;
  update_time: number;
  display_time: number;
  content: string;
  visibility: string;
  pinned: number;
  tags: string;
  parent: string | null;
  snippet: string;
  payload: string;
  sync_status: string;
  base_update_time: number;
  base_content: string;
  local_update_time: number;
  deleted_at: number;
}

/** The 18 columns, in the order every full insert writes them. */
export const MEMO_COLUMNS = [
  "name",
  "state",
  "creator",
  "create_time",
  "update_time",
  "display_time",
  "content",
  "visibility",
  "pinned",
  "tags",
  "parent",
  "snippet",
  "payload",
  "sync_status",
  "base_update_time",
  "base_content",
  "local_update_time",
  "deleted_at",
] as const;

export function memoRowValues(row: MemoRow): (string | number | null)[] {
  return MEMO_COLUMNS.map((c) => row[c]);
}

/** Whole seconds since 1970 of a record's time; an absent or unreadable time gives 0. */
export function timestampToSecs(time: string | undefined): number {
  if (!time) return 0;
  const ms = Date.parse(time);
  return Number.isFinite(ms) ? Math.floor(ms / 1000) : 0;
}

/** The record's time text of whole seconds; 0 reads as absent. */
export function secsToTimestamp(secs: number): string | undefined {
  return secs > 0 ? new Date(secs * 1000).toISOString().replace(".000Z", "Z") : undefined;
}

export function stateText(state: MemoState | undefined): "NORMAL" | "ARCHIVED" {
  return state === "ARCHIVED" ? "ARCHIVED" : "NORMAL";
}

export function visibilityText(v: string | undefined): "PRIVATE" | "PROTECTED" | "PUBLIC" {
  return v === "PROTECTED" || v === "PUBLIC" ? v : "PRIVATE";
}

export function readTags(text: string | null | undefined): string[] {
  try {
    const v: unknown = JSON.parse(text ?? "");
    return Array.isArray(v) ? v.filter((t): t is string => typeof t === "string") : [];
  } catch {
    return [];
  }
}

/** The row that mirrors a record from the service: "synced", based on the record itself. */
export function protoToMemoRow(memo: Memo): MemoRow {
  const update = timestampToSecs(memo.updateTime);
  const display = timestampToSecs(memo.displayTime);
  const content = memo.content ?? "";
  return {
    name: memo.name ?? "",
    state: stateText(memo.state),
    creator: memo.creator ?? "",
    create_time: timestampToSecs(memo.createTime),
    update_time: update,
    display_time: display > 0 ? display : update,
    content,
    visibility: visibilityText(memo.visibility),
    pinned: memo.pinned ? 1 : 0,
    tags: JSON.stringify(memo.tags ?? []),
    parent: memo.parent ?? null,
    snippet: memo.snippet ?? "",
    payload: payloadOfMemo(memo),
    sync_status: "synced",
    base_update_time: update,
    base_content: content,
    local_update_time: 0,
    deleted_at: 0,
  };
}

/** The record of a row, without attachments. */
export function memoRowToProto(row: MemoRow): Memo {
  const p = readPayload(row.payload);
  const memo: Memo = {
    name: row.name,
    state: row.state === "ARCHIVED" ? "ARCHIVED" : "NORMAL",
    creator: row.creator,
    content: row.content,
    visibility: visibilityText(row.visibility) as Visibility,
    pinned: row.pinned === 1,
    tags: readTags(row.tags),
    snippet: row.snippet,
    source: p.source,
    relations: p.relations,
    property: p.property,
    collection: p.collection,
    attachments: [],
  };
  const times = { createTime: row.create_time, updateTime: row.update_time, displayTime: row.display_time } as const;
  for (const [key, secs] of Object.entries(times)) {
    const t = secsToTimestamp(secs);
    if (t) memo[key as keyof typeof times] = t;
  }
  if (row.parent) memo.parent = row.parent;
  if (p.template) memo.template = p.template;
  if (p.reading) memo.reading = p.reading;
  if (p.linkCard) memo.linkCard = p.linkCard;
  if (p.article) memo.article = p.article;
  return memo;
}
