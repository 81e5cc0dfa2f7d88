// Memo lists read from the mirror with the service's filter, order and paging.
import type { Memo } from "../content";
import { attachmentsByMemo, attachmentTypesByMemo } from "./attachment-rows";
import { dbSelect, type SqlValue } from "./db";
import { isLocalFirst, isOfflineLocalFirst, localEnv } from "./environment";
import { clauseHolds, filterSubject, needsAttachmentTypes, parseFilter, sqlCondition, UnsupportedFilterError } from "./filter";
import { memoRowToProto, type MemoRow } from "./memo-row";
import type { ListRaridRequest, ListRaridResponse } from "./memo-service";

export const DEFAULT_PAGE_SIZE = 50;

const LIST_COLUMNS =
  "name, state, creator, create_time, update_time, display_time, content, visibility, pinned, tags, parent, snippet, payload, sync_status, base_update_time, local_update_time, deleted_at";

const SORTABLE = new Set(["pinned", "create_time", "update_time", "display_time"]);

export interface OrderField {
  /** A sortable column, or undefined for a field the mirror cannot sort by. */
  column?: "pinned" | "create_time" | "update_time" | "display_time";
  desc: boolean;
}

/** "field [asc|desc], …"; only "asc" sorts ascending. Default: display time, newest first. */
export function parseOrder(orderBy: string | undefined): OrderField[] {
  const items = (orderBy ?? "")
    .split(",")
    .map((s) => s.trim())
    .filter((s) => s !== "");
  if (items.length === 0) return [{ column: "display_time", desc: true }];
  return items.map((item) => {
    const [field, dir] = item.split(/\s+/);
    const column = SORTABLE.has(field) ? (field as OrderField["column"]) : undefined;
    return { column, desc: dir?.toLowerCase() !== "asc" };
  });
}

/** Unless the list is archived, of collections, or names them itself: no collections and no articles. */
export function withDefaultFilter(request: ListRaridRequest): ListRaridRequest {
  const filter = request.filter ?? "";
  if (request.state === "ARCHIVED" || request.onlyCollections || /\b(?:collection|has_article)\b/.test(filter)) return request;
  const extra = "!collection && !has_article";
  return { ...request, filter: filter.trim() === "" ? extra : `${filter} && ${extra}` };
}

function pageOffset(token: string | undefined): number {
  const n = Number(token ?? "");
  // SQL takes whole numbers of at most 64 bits; an offset past every row needs no more.
  return token && Number.isFinite(n) && n >= 0 ? Math.min(Math.floor(n), Number.MAX_SAFE_INTEGER) : 0;
}

function compareRows(order: readonly OrderField[]) {
  return (a: MemoRow, b: MemoRow): number => {
    for (const f of order) {
      const col = f.column ?? "display_time";
      const d = a[col] - b[col];
      if (d !== 0) return f.desc ? -d : d;
    }
    return a.name < b.name ? 1 : a.name > b.name ? -1 : 0;
  };
}

export async function withAttachmentsAll(rows: readonly MemoRow[]): Promise<Memo[]> {
  const byMemo = await attachmentsByMemo(rows.map((r) => r.name));
  return rows.map((r) => ({ ...memoRowToProto(r), attachments: byMemo.get(r.name) ?? [] }));
}

const BATCH_GROWTH = 4;

/**
 * The rows meeting the SQL conditions and `holds`, in list order: at least `wanted` of them when there
 * are that many. An order led by the display time follows its index, so the rows are read in that order
 * a growing batch at a time until enough of them hold, instead of reading and testing every row of the
 * user; any other order needs every row.
 */
async function matchingRows(
  base: string,
  values: readonly SqlValue[],
  order: readonly OrderField[],
  holds: (row: MemoRow) => boolean,
  wanted: number,
): Promise<MemoRow[]> {
  if ((order[0].column ?? "display_time") !== "display_time")
    return (await dbSelect<MemoRow>(base, [...values])).filter(holds).sort(compareRows(order));
  const orderSql = order.map((f) => `${f.column ?? "display_time"} ${f.desc ? "DESC" : "ASC"}`).join(", ");
  for (let limit = wanted; ; limit *= BATCH_GROWTH) {
    const rows = await dbSelect<MemoRow>(`${base} ORDER BY ${orderSql}, name DESC LIMIT ?`, [...values, limit]);
    const kept = rows.filter(holds);
    if (kept.length >= wanted || rows.length < limit) return kept;
  }
}

/** The list from the mirror; fails with `UnsupportedFilterError` for a filter it cannot answer. */
export async function listRaridLocally(request: ListRaridRequest): Promise<ListRaridResponse> {
  const user = localEnv().currentUser();
  if (!user) return { rarid: [], nextPageToken: "" };
  const clauses = parseFilter(request.filter ?? "");
  const pageSize = request.pageSize && request.pageSize >= 1 ? Math.floor(request.pageSize) : DEFAULT_PAGE_SIZE;
  const offset = pageOffset(request.pageToken);
  const order = parseOrder(request.orderBy);

  const where = ["creator = ?", "sync_status != 'deleted'", "state = ?", "(parent IS NULL OR parent = '')"];
  const values: SqlValue[] = [user, request.state === "ARCHIVED" ? "ARCHIVED" : "NORMAL"];
  // Clauses SQL decides alone stay in SQL; the rest narrow there when they can and are tested in memory.
  let inMemory = false;
  for (const clause of clauses) {
    const cond = sqlCondition(clause);
    if (!cond?.exact) inMemory = true;
    if (cond && cond.sql !== "") {
      where.push(cond.sql);
      values.push(...cond.values);
    }
  }
  const base = `SELECT ${LIST_COLUMNS} FROM memo WHERE ${where.join(" AND ")}`;

  let page: MemoRow[];
  let more: boolean;
  if (!inMemory && order.every((f) => f.column)) {
    const orderSql = order.map((f) => `${f.column} ${f.desc ? "DESC" : "ASC"}`).join(", ");
    const rows = await dbSelect<MemoRow>(`${base} ORDER BY ${orderSql}, name DESC LIMIT ? OFFSET ?`, [...values, pageSize + 1, offset]);
    more = rows.length === pageSize + 1;
    page = rows.slice(0, pageSize);
  } else {
    const types = needsAttachmentTypes(clauses) ? await attachmentTypesByMemo() : undefined;
    const holds = (row: MemoRow) => {
      const subject = filterSubject(row, types);
      return clauses.every((c) => clauseHolds(c, subject));
    };
    const rows = await matchingRows(base, values, order, holds, offset + pageSize + 1);
    page = rows.slice(offset, offset + pageSize);
    more = offset + pageSize < rows.length;
  }
  return { rarid: await withAttachmentsAll(page), nextPageToken: more ? String(offset + pageSize) : "" };
}

/** Outside the shell the service's list; inside the mirror's, asking the service only for a filter the mirror cannot answer while online. */
export async function listRaridLocalFirst(request: ListRaridRequest): Promise<ListRaridResponse> {
  const { service } = localEnv();
  if (!isLocalFirst()) return service.listRarid(request);
  try {
    return await listRaridLocally(withDefaultFilter(request));
  } catch (err) {
    if (err instanceof UnsupportedFilterError && !isOfflineLocalFirst()) return service.listRarid(request);
    throw err;
  }
}
