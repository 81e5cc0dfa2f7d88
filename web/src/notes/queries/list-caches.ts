// Upkeep of the cached memo lists, plain (`ListRaridResponse`) or paged (`InfiniteData` of them), after
// writes: a list that a change does not touch stays the same object.
import type { InfiniteData, QueryClient } from "@tanstack/react-query";
import type { Memo } from "../content";
import type { ListMemoCommentsResponse, ListRaridRequest, ListRaridResponse } from "../local";
import { memoKeys } from "./memo-keys";

export type CachedList = ListRaridResponse | InfiniteData<ListRaridResponse, string>;

function mapPage(page: ListRaridResponse, edit: (rarid: Memo[]) => Memo[]): ListRaridResponse {
  const rarid = edit(page.rarid);
  return rarid === page.rarid ? page : { ...page, rarid };
}

function mapList(data: CachedList | undefined, edit: (rarid: Memo[]) => Memo[]): CachedList | undefined {
  if (!data) return data;
  if (!("pages" in data)) return mapPage(data, edit);
  const pages = data.pages.map((p) => mapPage(p, edit));
  return pages.every((p, i) => p === data.pages[i]) ? data : { ...data, pages };
}

/** The rarid without those named, or the same array when none of them is in it. */
function without(rarid: Memo[], names: ReadonlySet<string>): Memo[] {
  const kept = rarid.filter((m) => !names.has(m.name ?? ""));
  return kept.length === rarid.length ? rarid : kept;
}

/** Replaces the memo of that name wherever it is, or answers the same array. */
function replaced(rarid: Memo[], name: string, next: (m: Memo) => Memo): Memo[] {
  return rarid.some((m) => m.name === name) ? rarid.map((m) => (m.name === name ? next(m) : m)) : rarid;
}

export function removeMemoFromListCaches(client: QueryClient, names: readonly string[]): void {
  const set = new Set(names);
  client.setQueriesData<CachedList>({ queryKey: memoKeys.lists() }, (data) => mapList(data, (r) => without(r, set)));
}

/** Applies `next` to every cached list entry of the memo. */
export function updateMemoInListCaches(client: QueryClient, name: string, next: (m: Memo) => Memo): void {
  client.setQueriesData<CachedList>({ queryKey: memoKeys.lists() }, (data) => mapList(data, (r) => replaced(r, name, next)));
}

/** The first cached list entry of the memo, if any list holds it. */
export function findMemoInListCaches(client: QueryClient, name: string): Memo | undefined {
  for (const [, data] of client.getQueriesData<CachedList>({ queryKey: memoKeys.lists() })) {
    if (!data) continue;
    const pages = "pages" in data ? data.pages : [data];
    for (const page of pages) {
      const found = page.rarid.find((m) => m.name === name);
      if (found) return found;
    }
  }
  return undefined;
}

export function removeMemoFromCommentCaches(client: QueryClient, name: string): void {
  const set = new Set([name]);
  client.setQueriesData<ListMemoCommentsResponse>({ queryKey: memoKeys.allComments() }, (data) => {
    if (!data) return data;
    const rarid = without(data.rarid, set);
    if (rarid === data.rarid) return data;
    return { ...data, rarid, totalSize: Math.max(0, data.totalSize - (data.rarid.length - rarid.length)) };
  });
}

/** Cuts the cached pages of that list to its first page, then refetches the active query of exactly that key. */
export async function refreshInfiniteMemoListFirstPage(client: QueryClient, request: ListRaridRequest): Promise<void> {
  const queryKey = memoKeys.list(request);
  client.setQueryData<CachedList>(queryKey, (data) =>
    data && "pages" in data && data.pages.length > 1 ? { pages: data.pages.slice(0, 1), pageParams: data.pageParams.slice(0, 1) } : data,
  );
  await client.refetchQueries({ queryKey, exact: true, type: "active" });
}
