// Where the trend chart draws its bars, grid, average line and labels, in its own drawing units.
import type { StatsRange, TrendBucket } from "./trend";
import { niceAxisMax } from "./trend";

/** The chart's width class: compact below 640 px, then from 768 px and from 1024 px. */
export type ChartWidth = "compact" | "base" | "md" | "lg";

export interface TrendBar {
  index: number;
  x: number;
  y: number;
  width: number;
  height: number;
  /** The bar's outline, its top corners rounded. */
  path: string;
}

export interface TrendGeometry {
  width: number;
  height: number;
  top: number;
  bottom: number;
  left: number;
  right: number;
  slot: number;
  axisMax: number;
  bars: TrendBar[];
  grid: { value: number; y: number }[];
  average: { value: number; y: number };
  labels: number[];
}

const DRAWING_WIDTH: Readonly<Record<ChartWidth, number>> = { compact: 420, base: 640, md: 520, lg: 800 };

function barCap(range: StatsRange, compact: boolean): number {
  if (range === 7) return 46;
  if (range === 30) return compact ? 13 : 17;
  return compact ? 22 : 34;
}

/** The indices of the buckets that carry an x label. */
export function labelledBuckets(range: StatsRange, count: number, compact: boolean): number[] {
  const last = count - 1;
  const all = Array.from({ length: count }, (_, i) => i);
  const withLast = (picked: number[]) => [...new Set([...picked.filter((i) => i < last), last])];
  if (range === 7) return all;
  if (range === 30) return withLast(compact ? [0, 7, 14, 21] : [0, 5, 10, 15, 20, 25]);
  if (range === 90) return compact ? all.filter((i) => i % 3 === 0) : withLast(all.filter((i) => i % 2 === 0));
  return compact ? withLast([0, 2, 4, 6, 8]) : all;
}

/** A bar standing on the baseline with its top corners rounded by r. */
function barPath(x: number, y: number, w: number, h: number): string {
  const r = Math.min(3, w / 2, h);
  const base = y + h;
  return `M${x} ${base}V${y + r}Q${x} ${y} ${x + r} ${y}H${x + w - r}Q${x + w} ${y} ${x + w} ${y + r}V${base}Z`;
}

export function trendGeometry(buckets: readonly TrendBucket[], range: StatsRange, total: number, size: ChartWidth): TrendGeometry {
  const compact = size === "compact";
  const width = DRAWING_WIDTH[size];
  const height = range === 7 ? 248 : compact ? 212 : 236;
  const top = 18;
  const right = compact ? 10 : 12;
  const bottom = range === 7 ? 44 : 30;
  const left = compact ? 30 : 34;
  const plotWidth = width - left - right;
  const plotHeight = height - top - bottom;
  const slot = plotWidth / Math.max(1, buckets.length);
  const barWidth = Math.min(slot * (range === 30 ? 0.62 : 0.55), barCap(range, compact));
  const axisMax = niceAxisMax(Math.max(0, ...buckets.map((b) => b.count)));
  const yOf = (value: number) => top + plotHeight - (value / axisMax) * plotHeight;

  const bars = buckets.flatMap((bucket, index) => {
    if (bucket.count === 0) return [];
    const h = Math.max(2, (bucket.count / axisMax) * plotHeight);
    const x = left + slot * index + (slot - barWidth) / 2;
    const y = top + plotHeight - h;
    return [{ index, x, y, width: barWidth, height: h, path: barPath(x, y, barWidth, h) }];
  });
  const averageValue = buckets.length === 0 ? 0 : total / buckets.length;
  return {
    width,
    height,
    top,
    bottom,
    left,
    right,
    slot,
    axisMax,
    bars,
    grid: [axisMax, axisMax / 2].map((value) => ({ value, y: yOf(value) })),
    average: { value: averageValue, y: yOf(averageValue) },
    labels: labelledBuckets(range, buckets.length, compact),
  };
}

/** The grow-in delay of a bar: 12 ms per bucket, at most 260 ms. */
export const barDelayMs = (index: number): number => Math.min(260, index * 12);
