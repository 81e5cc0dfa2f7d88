// The cycle that comes by itself after the service failed one: while the doorbell stays open no
// poll runs, so without it a change made during a short outage of the service would wait for the
// user's next write or focus. 2 s after a failed cycle, twice as long after each retry that failed
// too, up to 60 s, and back to 2 s once a cycle pushes and pulls cleanly. Any cycle that starts
// meanwhile takes the waiting one's place; when it fails, the wait starts again at the same length
// (cycles the user's writes or the doorbell bring do not stretch it).

export const RETRY_FIRST_MS = 2_000;
export const RETRY_LONGEST_MS = 60_000;

export interface RetryTimers {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

/**
 * How a cycle ended: "clean" (nothing left that the service failed), "failed" (rows still to push
 * that the service did not refuse, or a failed pull) or "offline" (the online trigger brings the
 * next cycle, and the wait stays as it was).
 */
export type CycleOutcome = "clean" | "failed" | "offline";

export function createCycleRetry(timers: RetryTimers, run: () => void) {
  let wait = RETRY_FIRST_MS;
  let pending: unknown;
  /** The retry fired and its cycle has not started yet; then whether the running cycle is the retry's. */
  let fired = false;
  let retrying = false;

  function cancel(): void {
    if (pending !== undefined) timers.clearTimeout(pending);
    pending = undefined;
  }

  return {
    /** A cycle starts: a waiting retry is no longer needed. */
    started(): void {
      cancel();
      retrying = fired;
      fired = false;
    },
    /** A cycle ended: after a failed one the next cycle is armed. */
    ended(outcome: CycleOutcome): void {
      cancel();
      if (outcome === "clean") wait = RETRY_FIRST_MS;
      if (outcome !== "failed") return;
      if (retrying) wait = Math.min(wait * 2, RETRY_LONGEST_MS);
      pending = timers.setTimeout(() => {
        pending = undefined;
        fired = true;
        run();
      }, wait);
    },
  };
}
