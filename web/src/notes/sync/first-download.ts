// The first full download of a user's rarid into the empty mirror: every memo in four passes, the
// comments of rarid that have any, then the tombstones, the reading relations and the done flag.
import type { Memo } from "../content";
import { getSyncState, setSyncState, storeMemoLocally, syncStateKey } from "../local/memo-store";
import { getDeviceId } from "./device-id";
import { applyTombstone } from "./pull";
import type { ListRequest, SyncService } from "./sync-service";

export const FIRST_DOWNLOAD_PAGE_SIZE = 200;

/** Hears whether a first download runs, and how many rarid it has stored so far. */
export type InitialSyncListener = (running: boolean, stored: number) => void;

export interface FirstDownloadDeps {
  service: Pick<SyncService, "listRarid" | "listMemoComments" | "syncRarid">;
  isOnline(): boolean;
  /** Refreshes the page's memo lists. */
  memoLists(): void;
  backfillReadingRelations(user: string): Promise<unknown>;
  recordLastSyncAt(user: string): Promise<void>;
}

const PASSES: Omit<ListRequest, "pageSize" | "pageToken" | "orderBy">[] = [
  { state: "NORMAL" },
  { state: "NORMAL", onlyCollections: true },
  { state: "NORMAL", filter: "has_article" },
  { state: "ARCHIVED" },
];

const hasOwnComments = (memo: Memo) => (memo.relations ?? []).some((r) => r.type === "COMMENT" && r.relatedMemo?.name === memo.name);

/**
 * The pages of a listing from the first one on. The next page is asked for as soon as a page
 * arrives, so storing a page overlaps the download of the next one; a failed request fails the
 * walk when its page is reached.
 */
async function* pagesOf<P>(fetchPage: (token: string) => Promise<P>, nextToken: (page: P) => string): AsyncGenerator<P> {
  let pending = fetchPage("");
  for (;;) {
    const page = await pending;
    const next = nextToken(page);
    if (next !== "") {
      pending = fetchPage(next);
      pending.catch(() => undefined); // seen when its page is reached, or dropped with the walk
    }
    yield page;
    if (next === "") return;
  }
}

export function createFirstDownload(deps: FirstDownloadDeps) {
  const listeners = new Set<InitialSyncListener>();
  let runs = 0;
  let stored = 0;
  const tell = () => listeners.forEach((l) => l(runs > 0, stored));

  async function download(user: string): Promise<void> {
    await getDeviceId(user);
    const withComments = new Set<string>();
    const byToken = (page: { nextPageToken: string }) => page.nextPageToken;
    for (const pass of PASSES) {
      const list = (pageToken: string) =>
        deps.service.listRarid({ ...pass, pageSize: FIRST_DOWNLOAD_PAGE_SIZE, pageToken, orderBy: "update_time asc" });
      for await (const page of pagesOf(list, byToken)) {
        for (const memo of page.rarid) {
          await storeMemoLocally(memo);
          if (hasOwnComments(memo)) withComments.add(memo.name ?? "");
        }
        if (page.rarid.length > 0) {
          stored += page.rarid.length;
          tell();
          deps.memoLists();
        }
      }
    }
    for (const name of withComments) {
      const list = (pageToken: string) => deps.service.listMemoComments(name, FIRST_DOWNLOAD_PAGE_SIZE, pageToken);
      for await (const page of pagesOf(list, byToken))
        for (const comment of page.rarid) await storeMemoLocally({ ...comment, parent: name });
    }
    const changes = (cursor: string) => deps.service.syncRarid(cursor, FIRST_DOWNLOAD_PAGE_SIZE);
    for await (const page of pagesOf(changes, (p) => p.nextCursor)) {
      for (const tombstone of page.tombstones) await applyTombstone(tombstone.name);
      if (page.nextCursor !== "") await setSyncState(syncStateKey("last_pull_cursor", user), page.nextCursor);
    }
    await deps
      .backfillReadingRelations(user)
      .catch((error) => console.warn("[offline] initialSync reading_relation pull failed, will retry on next cycle", error));
    await setSyncState(syncStateKey("initial_sync_done", user), "1");
    await deps.recordLastSyncAt(user);
  }

  return {
    /** Answers true when the download ran to the end, false when it did not run. */
    async initialSync(user: string): Promise<boolean> {
      if (!user || !deps.isOnline()) return false;
      if ((await getSyncState(syncStateKey("initial_sync_done", user))) === "1") return false;
      runs += 1;
      if (runs === 1) stored = 0;
      tell();
      try {
        await download(user);
        return true;
      } finally {
        runs -= 1;
        tell();
      }
    },

    /** Calls the listener at once and on every change; answers the function that unsubscribes. */
    subscribeInitialSync(listener: InitialSyncListener): () => void {
      listeners.add(listener);
      listener(runs > 0, stored);
      return () => listeners.delete(listener);
    },
  };
}
