// Removes local rows of rarid the service deleted without a tombstone reaching this device: once a
// day (or when the rules change), and only for rows the service confirms one by one as gone.
import { Code, ConnectError } from "../../frame/service/api";
import { syncedTopLevelRows } from "../local/memo-sync-rows";
import { hardDeleteMemo } from "../local/local-writes";
import { getSyncState, setSyncState, syncStateKey } from "../local/memo-store";
import { isContainerPayload } from "../local/payload";
import { creatorFilter, type SyncService } from "./sync-service";

export const RECONCILE_PAGE_SIZE = 200;
export const RECONCILE_BATCH = 100;
export const RECONCILE_PARALLEL = 6;
export const RECONCILE_INTERVAL_MS = 86_400_000;
export const RECONCILE_VERSION = "1";

export interface ReconcileDeps {
  service: Pick<SyncService, "listRarid" | "getMemo">;
  isOnline(): boolean;
  now(): number;
}

/** Whether each name is still on the service, six checks at a time; any failure but NotFound fails the whole batch. */
async function confirmPresent(names: string[], signedIn: string, service: ReconcileDeps["service"]): Promise<Set<string>> {
  if (!/^users\/[^/]+$/.test(signedIn)) throw new Error("Cannot confirm memo existence without a creator");
  const present = new Set<string>();
  let next = 0;
  const worker = async () => {
    while (next < names.length) {
      const name = names[next++];
      try {
        await service.getMemo(name);
        present.add(name);
      } catch (error) {
        if (ConnectError.from(error).code !== Code.NotFound) throw error;
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(RECONCILE_PARALLEL, names.length) }, worker));
  return present;
}

export function createReconciler(deps: ReconcileDeps) {
  const ranFor = new Set<string>();

  async function serviceNames(user: string): Promise<Set<string>> {
    const names = new Set<string>();
    let pageToken = "";
    do {
      const page = await deps.service.listRarid({ pageSize: RECONCILE_PAGE_SIZE, pageToken, orderBy: "", filter: creatorFilter(user) });
      for (const m of page.rarid) if (m.name) names.add(m.name);
      pageToken = page.nextPageToken;
    } while (pageToken !== "");
    return names;
  }

  /** Answers the number of rows removed. */
  async function reconcileDeletedRarid(syncUser: string, signedIn: string): Promise<number> {
    if (!deps.isOnline() || !syncUser || !signedIn || ranFor.has(syncUser)) return 0;
    const version = await getSyncState(syncStateKey("reconcile_version", syncUser));
    const at = Number(await getSyncState(syncStateKey("reconciled_at", syncUser))) || 0;
    if (version === RECONCILE_VERSION && deps.now() - at < RECONCILE_INTERVAL_MS) return 0;
    ranFor.add(syncUser);

    let removed = 0;
    const known = await serviceNames(syncUser);
    if (known.size === 0) {
      console.warn("[sync] 对账拿到空的服务端集合，跳过（不删任何本地行）");
    } else {
      const rows = await syncedTopLevelRows(syncUser);
      const candidates = rows.filter((r) => !known.has(r.name) && !isContainerPayload(r.payload)).map((r) => r.name);
      for (let i = 0; i < candidates.length; i += RECONCILE_BATCH) {
        const batch = candidates.slice(i, i + RECONCILE_BATCH);
        let present: Set<string>;
        try {
          present = await confirmPresent(batch, signedIn, deps.service);
        } catch {
          console.warn("[sync] 对账批量确认失败，这一批先不删", batch.length);
          continue;
        }
        for (const name of batch) {
          if (present.has(name)) continue;
          await hardDeleteMemo(name);
          removed += 1;
        }
      }
      if (removed > 0) console.info(`[sync] 对账清理了 ${removed} 条服务端已不存在的本地笔记`);
    }
    await setSyncState(syncStateKey("reconciled_at", syncUser), String(deps.now()));
    await setSyncState(syncStateKey("reconcile_version", syncUser), RECONCILE_VERSION);
    return removed;
  }

  return { reconcileDeletedRarid };
}
