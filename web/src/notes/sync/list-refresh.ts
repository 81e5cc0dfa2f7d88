// Outside the shell there is no mirror to sync: the triggers refresh the page's cached memo lists
// instead, but never so soon after the page's own writes that it refetches them, and not too often.

export const SELF_WRITE_QUIET_MS = 3_000;
export const MIN_REFRESH_GAP_MS = 1_500;
export const MIN_RUN_GAP_MS = 1_000;

export type RefreshAnswer = "skipped-hidden" | "suppressed-self-write" | "throttled" | "refreshed";

export interface ListRefreshHooks {
  isVisible(): boolean;
  isOnline(): boolean;
  /** Invalidates every memo query and the user statistics. */
  invalidateLists(): void;
  now(): number;
}

export interface ListRefresher {
  /** Counts one service write in flight; the answered function ends it (only its first call counts). */
  beginSelfWrite(): () => void;
  markSelfWrite(at?: number): void;
  requestListRefresh(now?: number): RefreshAnswer;
  refreshListsNow(now?: number): boolean;
  /** Cancels a postponed refresh. */
  cancel(): void;
}

export function createListRefresher(hooks: ListRefreshHooks): ListRefresher {
  let writesInFlight = 0;
  let selfWriteAt = 0;
  let lastRefreshAt = 0;
  let lastRunAt = 0;
  let timer: ReturnType<typeof setTimeout> | undefined;

  const cancel = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  const arm = (ms: number) => {
    cancel();
    timer = setTimeout(() => {
      timer = undefined;
      try {
        requestListRefresh();
      } catch (error) {
        console.error("[sync] 在线刷新失败", error);
      }
    }, ms);
  };

  function markSelfWrite(at = hooks.now()): void {
    selfWriteAt = at;
  }

  function refreshListsNow(now = hooks.now()): boolean {
    if (!hooks.isVisible() || !hooks.isOnline()) return false;
    const quietLeft = selfWriteAt + SELF_WRITE_QUIET_MS - now;
    if (writesInFlight > 0 || quietLeft > 0) {
      arm(Math.max(SELF_WRITE_QUIET_MS, quietLeft));
      return false;
    }
    if (now - lastRunAt < MIN_RUN_GAP_MS) return false;
    lastRunAt = now;
    hooks.invalidateLists();
    return true;
  }

  function requestListRefresh(now = hooks.now()): RefreshAnswer {
    if (!hooks.isVisible()) return "skipped-hidden";
    const wait = Math.max(selfWriteAt + SELF_WRITE_QUIET_MS, lastRefreshAt + MIN_REFRESH_GAP_MS) - now;
    if (wait > 0) {
      arm(wait);
      return now - selfWriteAt < SELF_WRITE_QUIET_MS ? "suppressed-self-write" : "throttled";
    }
    cancel();
    lastRefreshAt = now;
    refreshListsNow(now);
    return "refreshed";
  }

  return {
    beginSelfWrite() {
      writesInFlight += 1;
      let ended = false;
      return () => {
        if (ended) return;
        ended = true;
        writesInFlight -= 1;
        markSelfWrite();
      };
    },
    markSelfWrite,
    requestListRefresh,
    refreshListsNow,
    cancel,
  };
}
