// The drawn shapes of the statistics: trend bars and labels, the due-day ring and the tip's place.
import { describe, expect, it } from "vitest";
import { ringSegments } from "./ring";
import { tipPosition } from "./tip-position";
import { labelledBuckets, trendGeometry } from "./trend-geometry";
import type { TrendBucket } from "./trend";

const buckets = (counts: number[]): TrendBucket[] =>
  counts.map((count, i) => ({
    kind: "day",
    fromKey: `k${i}`,
    toKey: `k${i}`,
    days: 1,
    count,
    isCurrent: i === counts.length - 1,
    topLists: [],
  }));

describe("trend chart", () => {
  it("puts grid lines at the axis maximum and its half, and the average at total per bucket", () => {
    const counts = [13, 0, 1, ...Array.from({ length: 27 }, () => 0)];
    const g = trendGeometry(buckets(counts), 30, 14, "lg");
    expect(g.axisMax).toBe(15);
    expect(g.grid.map((line) => line.value)).toEqual([15, 7.5]);
    expect(g.average.value).toBeCloseTo(14 / 30);
    expect([g.width, g.height, g.left, g.right, g.bottom]).toEqual([800, 236, 34, 12, 30]);
    // No bar for 0, at least 2 high for 1, the 30-day cap of 17.
    expect(g.bars.map((bar) => bar.index)).toEqual([0, 2]);
    expect(g.bars[0]!.height).toBeCloseTo(((236 - 48) * 13) / 15);
    expect(g.bars[1]!.height).toBeGreaterThanOrEqual(2);
    expect(g.bars[0]!.width).toBe(Math.min(((800 - 46) / 30) * 0.62, 17));
  });

  it.each([
    { size: "compact" as const, range: 7 as const, sizes: [420, 248, 30, 10, 44], cap: 46 },
    { size: "md" as const, range: 90 as const, sizes: [520, 236, 34, 12, 30], cap: 34 },
    { size: "compact" as const, range: 365 as const, sizes: [420, 212, 30, 10, 30], cap: 22 },
  ])("sizes a $range-day drawing $size", ({ size, range, sizes, cap }) => {
    const g = trendGeometry(buckets([1, 2, 3]), range, 6, size);
    expect([g.width, g.height, g.left, g.right, g.bottom]).toEqual(sizes);
    expect(g.bars[0]!.width).toBe(Math.min(g.slot * 0.55, cap));
  });

  it.each([
    { range: 30 as const, count: 30, compact: true, labels: [0, 7, 14, 21, 29] },
    { range: 30 as const, count: 30, compact: false, labels: [0, 5, 10, 15, 20, 25, 29] },
    { range: 90 as const, count: 13, compact: true, labels: [0, 3, 6, 9, 12] },
    { range: 90 as const, count: 13, compact: false, labels: [0, 2, 4, 6, 8, 10, 12] },
    { range: 365 as const, count: 13, compact: true, labels: [0, 2, 4, 6, 8, 12] },
    { range: 365 as const, count: 12, compact: false, labels: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11] },
  ])("labels buckets of $range days (compact $compact)", ({ range, count, compact, labels }) => {
    expect(labelledBuckets(range, count, compact)).toEqual(labels);
  });
});

describe("due-day ring", () => {
  it("gives each segment above 0 its share less the gap, half a gap after the one before", () => {
    const segments = ringSegments([
      { key: "onTime", count: 3 },
      { key: "late", count: 0 },
      { key: "overdueOpen", count: 1 },
    ]);
    expect(segments.map((s) => s.key)).toEqual(["onTime", "overdueOpen"]);
    expect(segments[0]).toMatchObject({ start: 1.2, length: 75 - 2.4 });
    expect(segments[1]).toMatchObject({ start: 76.2, length: 25 - 2.4 });
    expect(ringSegments([{ key: "a", count: 2 }])).toEqual([{ key: "a", count: 2, start: 0, length: 100 }]);
    expect(
      ringSegments([
        { key: "a", count: 1000 },
        { key: "b", count: 1 },
      ])[1]!.length,
    ).toBe(0.6);
  });
});

describe("tip position", () => {
  const view = { width: 1000, height: 800 };
  it.each([
    { name: "above the pointer", pointer: { x: 100, y: 400 }, at: { left: 114, top: 400 - 84 - 12 } },
    { name: "kept inside the right edge", pointer: { x: 900, y: 400 }, at: { left: 742, top: 304 } },
    { name: "below the pointer near the top", pointer: { x: 100, y: 50 }, at: { left: 114, top: 66 } },
    { name: "inside the bottom when the window is short", pointer: { x: 100, y: 60 }, at: { left: 114, top: 8 }, short: true },
  ])("sits $name", ({ pointer, at, short }) => {
    expect(tipPosition(pointer, 84, short ? { width: 1000, height: 90 } : view)).toEqual(at);
  });
});
