import { describe, expect, it } from "vitest";
import { createCycleRetry, type CycleOutcome, type RetryTimers } from "./retry";

/** A clock that moves only when told, with the timers on it. */
function manualClock() {
  let now = 0;
  const timers = new Map<number, { at: number; run: () => void }>();
  let ids = 0;
  const clock: RetryTimers & { now(): number; advance(ms: number): void; waiting(): number } = {
    setTimeout(run, ms) {
      timers.set(++ids, { at: now + ms, run });
      return ids;
    },
    clearTimeout: (id) => void timers.delete(id as number),
    now: () => now,
    advance(ms) {
      const until = now + ms;
      for (;;) {
        const due = [...timers].filter(([, t]) => t.at <= until).sort(([, a], [, b]) => a.at - b.at)[0];
        if (!due) break;
        timers.delete(due[0]);
        now = due[1].at;
        due[1].run();
      }
      now = until;
    },
    waiting: () => timers.size,
  };
  return clock;
}

/** A retry whose cycles end as the script says; answers the times at which the retry ran one. */
function retryScript(outcomes: () => CycleOutcome) {
  const clock = manualClock();
  const runs: number[] = [];
  const retry = createCycleRetry(clock, () => {
    runs.push(clock.now());
    retry.started();
    retry.ended(outcomes());
  });
  return { clock, runs, retry };
}

describe("the retry after a failed cycle", () => {
  it("waits 2 s, then twice as long after each failed cycle up to 60 s", () => {
    const { clock, runs, retry } = retryScript(() => "failed");
    retry.ended("failed");
    clock.advance(300_000);
    expect(runs.slice(0, 8)).toEqual([2, 6, 14, 30, 62, 122, 182, 242].map((s) => s * 1000));
  });

  it("starts again from 2 s after a clean cycle, and arms nothing after one", () => {
    const script: CycleOutcome[] = ["failed", "failed", "clean"];
    const { clock, runs, retry } = retryScript(() => script.shift() ?? "clean");
    retry.ended("failed");
    clock.advance(60_000);
    expect(runs).toEqual([2_000, 6_000, 14_000]);
    expect(clock.waiting()).toBe(0);
    retry.started();
    retry.ended("failed");
    clock.advance(2_000);
    expect(runs).toEqual([2_000, 6_000, 14_000, 62_000]);
  });

  it("gives its place to a cycle started meanwhile, which arms the same wait again when it fails", () => {
    const { clock, runs, retry } = retryScript(() => "failed");
    retry.ended("failed");
    clock.advance(2_000);
    expect(runs).toEqual([2_000]);
    clock.advance(1_000);
    retry.started();
    clock.advance(5_000);
    expect(runs).toEqual([2_000]);
    retry.ended("failed");
    clock.advance(4_000);
    expect(runs).toEqual([2_000, 12_000]);
    clock.advance(8_000);
    expect(runs).toEqual([2_000, 12_000, 20_000]);
  });

  it("leaves an offline cycle to the online trigger and keeps the wait it had", () => {
    const { clock, runs, retry } = retryScript(() => "failed");
    retry.ended("failed");
    clock.advance(2_000);
    retry.started();
    retry.ended("offline");
    clock.advance(30_000);
    expect(runs).toEqual([2_000]);
    retry.started();
    retry.ended("failed");
    clock.advance(4_000);
    expect(runs).toEqual([2_000, 36_000]);
  });
});
