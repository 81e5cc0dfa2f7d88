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

const hasOwnComments = (memo: Memo) =>
  (memo.relations ?? []).some((r) => r.type === "COMMENT" && r.relatedMemo?.name === memo.name);

export function createFirstDownload(deps: FirstDownloadDeps) {
  const listeners = new Set<InitialSyncListener>();
  let runs = 0;
  let stored = 0;
  const tell = () => listeners.forEach((l) => l(runs > 0, stored));

  async function download(user: string): Promise<void> {
    await getDeviceId(user);
    const withComments = new Set<string>();
    for (const pass of PASSES) {
      let pageToken = "";
      do {
        const page = await deps.service.listRarid({ ...pass, pageSize: FIRST_DOWNLOAD_PAGE_SIZE, pageToken, orderBy: "update_time asc" });
        for (const memo of page.rarid) {
          await storeMemoLocally(memo);
          if (hasOwnComments(memo)) withComments.add(memo.name ?? "");
        }
        if (page.rarid.length > 0) {
          stored += page.rarid.length;
          tell();
          deps.memoLists();
        }
        pageToken = page.nextPageToken;
      } while (pageToken !== "");
    }
    for (const name of withComments) {
      let pageToken = "";
      do {
        const page = await deps.service.listMemoComments(name, FIRST_DOWNLOAD_PAGE_SIZE, pageToken);
        for (const comment of page.rarid) await storeMemoLocally({ ...comment, parent: name });
        pageToken = page.nextPageToken;
      } while (pageToken !== "");
    }
    let cursor = "";
    do {
      const page = await deps.service.syncRarid(cursor, FIRST_DOWNLOAD_PAGE_SIZE);
      for (const tombstone of page.tombstones) await applyTombstone(tombstone.name);
      cursor = page.nextCursor;
      if (cursor !== "") await setSyncState(syncStateKey("last_pull_cursor", user), cursor);
    } while (cursor !== "");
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
