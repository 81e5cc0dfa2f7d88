// The split of the tasks completed in range, by list or by priority: a stacked bar and its legend.
import { useT } from "../../kit";
import { formatShare } from "./format";
import { StatsCard } from "./StatsCard";
import type { TipContent, TipTarget } from "./use-chart-tip";

export interface DistributionEntry {
  key: string;
  name: string;
  count: number;
  colour: string;
}

export function DistributionCard({
  title,
  badge,
  note,
  entries,
  total,
  tipTarget,
}: {
  title: string;
  badge?: string;
  note: string;
  entries: DistributionEntry[];
  total: number;
  tipTarget(content: TipContent): TipTarget;
}) {
  const t = useT();
  const shown = entries.filter((entry) => entry.count > 0);
  return (
    <StatsCard title={title} sub={t("todo.stats.distribution-sub")} badge={badge} note={note}>
      {total > 0 ? (
        <div className="stats-stack" role="img" aria-label={title}>
          {shown.map((entry) => (
            <span
              key={entry.key}
              className="stats-stack-part"
              style={{ flexGrow: entry.count, background: entry.colour }}
              {...tipTarget({
                title: entry.name,
                rows: [
                  { label: t("todo.stats.chart-tip-done"), value: String(entry.count) },
                  { label: t("todo.stats.seg-tip-pct"), value: formatShare(entry.count, total) },
                ],
              })}
            />
          ))}
        </div>
      ) : (
        <p className="stats-empty">{t("todo.stats.range-empty")}</p>
      )}
      <ul className="stats-legend-rows is-split">
        {entries.map((entry) => (
          <li key={entry.key} className={entry.count === 0 ? "is-zero" : undefined}>
            <span className="stats-swatch" style={{ background: entry.colour }} />
            <span className="stats-legend-name">{entry.name}</span>
            <span className="stats-legend-count">{entry.count}</span>
            <span className="stats-legend-share">{formatShare(entry.count, total)}</span>
          </li>
        ))}
      </ul>
    </StatsCard>
  );
}
