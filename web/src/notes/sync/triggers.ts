// When the sync engine runs a cycle: on a doorbell ping, when the window regains focus or
// visibility, when the browser comes back online, on a polling interval, and shortly after local
// writes. Outside the shell, where there is no mirror, the same triggers refresh the cached lists.
import { DoorbellHttpError, openDoorbell, type DoorbellConnection } from "./doorbell";
import { createListRefresher, type ListRefresher } from "./list-refresh";

export const DEFAULT_SYNC_DELAY_MS = 800;
export const SYNC_POLL_INTERVAL_MS = 12_000;
export const ONLINE_REFRESH_INTERVAL_MS = 60_000;
export const DOORBELL_FRESH_MS = 90_000;
export const DOORBELL_RECONNECT_MS = 5_000;
export const SERVER_CHANGE_PING_EVENT = "quilvane:server-change-ping";

export interface SyncTriggerHooks {
  isLocalFirst(): boolean;
  isOnline(): boolean;
  isVisible(): boolean;
  /** One sync cycle for the user (single-flight in the engine). */
  runCycle(user: string): Promise<unknown>;
  /** The doorbell's connection, without its sign-of-life hook (the triggers keep the liveness). */
  doorbell: Omit<DoorbellConnection, "onLife">;
  /** Invalidates every memo query and the user statistics (outside the shell). */
  invalidateLists(): void;
  now(): number;
  /** Where "online", "focus" and the ping event travel. */
  window: EventTarget;
  /** Where "visibilitychange" travels. */
  document: EventTarget;
}

export interface SyncTriggers extends Omit<ListRefresher, "cancel"> {
  setSyncUserName(user: string): void;
  scheduleSync(delay?: number): void;
  schedulePush(delay?: number): void;
  canManualSync(): boolean;
  awaitSyncCycle(): Promise<unknown>;
  installSyncTriggers(): void;
  stopSyncTriggers(): void;
  notifyServerChange(): void;
  /** The time of the doorbell's last sign of life; 0 while it is down. */
  doorbellLiveness(): number;
}

/** Waits the time, or less when the signal aborts. */
function pause(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      signal.removeEventListener("abort", done);
      resolve();
    };
    const timer = setTimeout(done, ms);
    signal.addEventListener("abort", done, { once: true });
  });
}

export function createSyncTriggers(hooks: SyncTriggerHooks): SyncTriggers {
  const lists = createListRefresher(hooks);
  let syncUser = "";
  let cycleTimer: ReturnType<typeof setTimeout> | undefined;
  let liveness = 0;
  let installed: { stop: AbortController; poll: ReturnType<typeof setInterval> } | undefined;

  const runLogged = (user: string) => {
    hooks.runCycle(user).catch((error) => console.error("[sync] 同步循环失败", error));
  };

  function scheduleSync(delay = DEFAULT_SYNC_DELAY_MS): void {
    if (!hooks.isLocalFirst()) return;
    if (cycleTimer !== undefined) clearTimeout(cycleTimer);
    cycleTimer = setTimeout(() => {
      cycleTimer = undefined;
      if (syncUser) runLogged(syncUser);
    }, delay);
  }

  function canManualSync(): boolean {
    return hooks.isLocalFirst() && syncUser !== "" && hooks.isOnline();
  }

  function syncOrRefreshNow(): void {
    if (!hooks.isVisible() || !hooks.isOnline()) return;
    if (hooks.isLocalFirst()) {
      if (syncUser) runLogged(syncUser);
      return;
    }
    try {
      lists.refreshListsNow();
    } catch (error) {
      console.error("[sync] 在线补偿刷新失败", error);
    }
  }

  function pollTick(): void {
    if (hooks.isLocalFirst() && liveness > 0 && hooks.now() - liveness < DOORBELL_FRESH_MS) return;
    syncOrRefreshNow();
  }

  function notifyServerChange(): void {
    hooks.window.dispatchEvent(new Event(SERVER_CHANGE_PING_EVENT));
    if (hooks.isLocalFirst()) scheduleSync(0);
    else lists.requestListRefresh();
  }

  // A doorbell that opens again after it was down is the service coming back: inside the shell the
  // browser's online state never changes when only the service was unreachable.
  let reopening = false;
  let awaitingOpen = false;
  const connection: DoorbellConnection = {
    ...hooks.doorbell,
    onLife: () => {
      liveness = hooks.now();
      if (!awaitingOpen) return;
      awaitingOpen = false;
      syncOrRefreshNow();
    },
  };

  async function doorbellLoop(signal: AbortSignal): Promise<void> {
    while (!signal.aborted) {
      if (hooks.isOnline()) {
        awaitingOpen = reopening;
        reopening = true;
        try {
          await openDoorbell(connection, notifyServerChange, signal);
        } catch (error) {
          if (signal.aborted) return;
          liveness = 0;
          if (error instanceof DoorbellHttpError && (error.status === 404 || error.status === 405)) {
            console.warn(`[sync] SSE doorbell HTTP ${error.status}, falling back to polling for this session`);
            return;
          }
          console.warn("[sync] SSE doorbell error, will retry", error);
        }
      }
      await pause(DOORBELL_RECONNECT_MS, signal);
    }
  }

  function installSyncTriggers(): void {
    if (installed) return;
    const stop = new AbortController();
    void doorbellLoop(stop.signal);
    const options = { signal: stop.signal };
    hooks.window.addEventListener("online", syncOrRefreshNow, options);
    hooks.document.addEventListener("visibilitychange", syncOrRefreshNow, options);
    hooks.window.addEventListener("focus", syncOrRefreshNow, options);
    const interval = hooks.isLocalFirst() ? SYNC_POLL_INTERVAL_MS : ONLINE_REFRESH_INTERVAL_MS;
    installed = { stop, poll: setInterval(pollTick, interval) };
  }

  function stopSyncTriggers(): void {
    if (!installed) return;
    clearInterval(installed.poll);
    lists.cancel();
    // Aborting removes the listeners and ends the doorbell's stream and its loop.
    installed.stop.abort();
    installed = undefined;
    liveness = 0;
    reopening = false;
    awaitingOpen = false;
  }

  return {
    setSyncUserName: (user) => {
      syncUser = user;
    },
    scheduleSync,
    schedulePush: scheduleSync,
    canManualSync,
    awaitSyncCycle: async () => (canManualSync() ? hooks.runCycle(syncUser) : null),
    installSyncTriggers,
    stopSyncTriggers,
    notifyServerChange,
    doorbellLiveness: () => liveness,
    beginSelfWrite: lists.beginSelfWrite,
    markSelfWrite: lists.markSelfWrite,
    requestListRefresh: lists.requestListRefresh,
    refreshListsNow: lists.refreshListsNow,
  };
}
