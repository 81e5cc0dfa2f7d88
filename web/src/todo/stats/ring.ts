// The segments of the due-day ring on a circumference of 100, from the top clockwise.

export interface RingSegment<K extends string> {
  key: K;
  count: number;
  /** Where the segment starts and how long it is, in hundredths of the circumference. */
  start: number;
  length: number;
}

/** The segments above 0, each its share less a gap (at least 0.6), the gap split before and after it. */
export function ringSegments<K extends string>(parts: readonly { key: K; count: number }[]): RingSegment<K>[] {
  const drawn = parts.filter((part) => part.count > 0);
  const total = drawn.reduce((sum, part) => sum + part.count, 0);
  const gap = drawn.length > 1 ? 2.4 : 0;
  let before = 0;
  return drawn.map(({ key, count }) => {
    const share = (count / total) * 100;
    const segment = { key, count, start: before + gap / 2, length: Math.max(0.6, share - gap) };
    before += share;
    return segment;
  });
}
