// Where the recorder timeline draws things: 36 px per second around the playhead in the middle.

export const PX_PER_SECOND = 36;
export const TICK_SECONDS = 0.5;
export const BUCKET_SECONDS = 5 / 36;
export const BASELINE_FROM_BOTTOM = 24;

export interface LevelSample {
  t: number;
  level: number;
}

export const xOf = (t: number, now: number, width: number) => width / 2 + (t - now) * PX_PER_SECOND;

/** The samples still worth keeping: newer than the left edge less a second. */
export const visibleSamples = (samples: readonly LevelSample[], now: number, width: number) =>
  samples.filter((s) => s.t >= now - width / 2 / PX_PER_SECOND - 1);

/** The ticks on screen: their times and whether each is a major (2 s) one. */
export function ticks(now: number, width: number): { t: number; major: boolean }[] {
  const half = width / 2 / PX_PER_SECOND;
  const first = Math.max(0, Math.ceil((now - half) / TICK_SECONDS));
  const last = Math.floor((now + half) / TICK_SECONDS);
  const out: { t: number; major: boolean }[] = [];
  for (let i = first; i <= last; i++) out.push({ t: i * TICK_SECONDS, major: i % 4 === 0 });
  return out;
}

/** One bar per bucket of 5/36 s with the bucket's highest level. */
export function levelBars(samples: readonly LevelSample[]): { t: number; level: number }[] {
  const buckets = new Map<number, number>();
  for (const s of samples) {
    const b = Math.floor(s.t / BUCKET_SECONDS);
    buckets.set(b, Math.max(buckets.get(b) ?? 0, s.level));
  }
  return [...buckets].map(([b, level]) => ({ t: b * BUCKET_SECONDS, level }));
}
