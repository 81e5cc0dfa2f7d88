// The completions chart: one bar per bucket on a fixed drawing stretched to the card's width, with
// two grid lines, the average line, the x labels and a tip per bucket.
import { useState } from "react";
import { useBreakpoint, useT } from "../../kit";
import { formatStatNumber } from "./format";
import { WEEKDAY_KEYS, listLabel } from "./names";
import { weekdayIndexOf } from "./readings";
import { barDelayMs, trendGeometry, type ChartWidth } from "./trend-geometry";
import type { StatsRange, TrendBucket } from "./trend";
import type { TipContent, TipTarget } from "./use-chart-tip";
import { useStatDate } from "./use-stat-format";

function useChartWidth(): ChartWidth {
  const sm = useBreakpoint("sm");
  const md = useBreakpoint("md");
  const lg = useBreakpoint("lg");
  return lg ? "lg" : md ? "md" : sm ? "base" : "compact";
}

export function TrendChart({
  buckets,
  range,
  total,
  label,
  tipTarget,
}: {
  buckets: TrendBucket[];
  range: StatsRange;
  total: number;
  label: string;
  tipTarget(content: TipContent): TipTarget;
}) {
  const t = useT();
  const date = useStatDate();
  const size = useChartWidth();
  const [hover, setHover] = useState<number | null>(null);
  const g = trendGeometry(buckets, range, total, size);
  const granularity = buckets[0]?.kind ?? "day";
  const plotBottom = g.height - g.bottom;

  const tipOf = (bucket: TrendBucket): TipContent => {
    const title =
      bucket.kind === "day"
        ? date(bucket.fromKey, "full")
        : bucket.kind === "week"
          ? `${date(bucket.fromKey, "short")} – ${date(bucket.toKey, "short")}`
          : date(bucket.fromKey, "monthLong");
    const rows = [{ label: t("todo.stats.chart-tip-done"), value: String(bucket.count) }];
    if (bucket.kind !== "day") rows.push({ label: t("todo.stats.chart-tip-avg"), value: formatStatNumber(bucket.count / bucket.days) });
    for (const list of bucket.topLists) rows.push({ label: listLabel(list, t), value: String(list.count) });
    const listed = bucket.topLists.reduce((sum, list) => sum + list.count, 0);
    return { title, rows, ...(bucket.count > listed ? { note: t("todo.stats.chart-tip-rest", { count: bucket.count - listed }) } : {}) };
  };

  const xLabel = (bucket: TrendBucket) =>
    range === 365 ? date(bucket.fromKey, "month") : range === 90 ? date(bucket.toKey, "short") : date(bucket.fromKey, "short");

  return (
    <svg className="stats-chart" viewBox={`0 0 ${g.width} ${g.height}`} role="img" aria-label={label}>
      {g.grid.map((line) => (
        <g key={line.value}>
          <line className="stats-chart-grid" x1={g.left} x2={g.width - g.right} y1={line.y} y2={line.y} />
          <text className="stats-chart-axis" x={g.left - 6} y={line.y} textAnchor="end" dominantBaseline="middle">
            {formatStatNumber(line.value)}
          </text>
        </g>
      ))}
      <line className="stats-chart-axis" x1={g.left} x2={g.width - g.right} y1={plotBottom} y2={plotBottom} />
      {g.bars.map((bar) => {
        const bucket = buckets[bar.index]!;
        const classes = ["stats-chart-bar", bucket.isCurrent && "is-current", hover === bar.index && "is-hover"].filter(Boolean).join(" ");
        return <path key={bar.index} className={classes} d={bar.path} style={{ animationDelay: `${barDelayMs(bar.index)}ms` }} />;
      })}
      {total > 0 && (
        <g>
          <line className="stats-chart-avg" x1={g.left} x2={g.width - g.right} y1={g.average.y} y2={g.average.y} />
          <text className="stats-chart-avg-label" x={g.width - g.right} y={g.top - 6} textAnchor="end">
            {t(`todo.stats.avg-${granularity}`, { value: formatStatNumber(g.average.value) })}
          </text>
        </g>
      )}
      {g.labels.map((index) => {
        const bucket = buckets[index]!;
        const x = g.left + g.slot * (index + 0.5);
        const current = bucket.isCurrent ? " is-current" : "";
        return range === 7 ? (
          <g key={index}>
            <text className={`stats-chart-x${current}`} x={x} y={plotBottom + 18} textAnchor="middle">
              {t(`todo.stats.weekday.${WEEKDAY_KEYS[weekdayIndexOf(bucket.fromKey)]}`)}
            </text>
            <text className={`stats-chart-x-sub${current}`} x={x} y={plotBottom + 34} textAnchor="middle">
              {xLabel(bucket)}
            </text>
          </g>
        ) : (
          <text key={index} className={`stats-chart-x${current}`} x={x} y={plotBottom + 18} textAnchor="middle">
            {xLabel(bucket)}
          </text>
        );
      })}
      {buckets.map((bucket, index) => (
        <rect
          key={bucket.fromKey}
          className="stats-chart-hit"
          x={g.left + g.slot * index}
          y={g.top}
          width={g.slot}
          height={plotBottom - g.top}
          {...tipTarget(tipOf(bucket))}
          onMouseEnter={() => setHover(index)}
          onMouseLeave={() => setHover((current) => (current === index ? null : current))}
        />
      ))}
    </svg>
  );
}
