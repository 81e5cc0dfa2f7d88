// The due-day card: a ring of on-time, late and still-open overdue tasks with the on-time rate, and
// its legend.
import { useT } from "../../kit";
import type { DueQuality } from "./figures";
import { formatShare, wholePercent } from "./format";
import { ringSegments } from "./ring";
import { StatsCard } from "./StatsCard";
import type { TipContent, TipTarget } from "./use-chart-tip";

const PARTS = [
  { key: "onTime", label: "todo.stats.due-on-time", colour: "var(--chart-seq-5)" },
  { key: "late", label: "todo.stats.due-late", colour: "var(--chart-seq-3)" },
  { key: "overdueOpen", label: "todo.stats.due-overdue-open", colour: "var(--chart-none)" },
] as const;

export function DueCard({ due, tipTarget }: { due: DueQuality; tipTarget(content: TipContent): TipTarget }) {
  const t = useT();
  const segments = ringSegments(PARTS.map((part) => ({ key: part.key, count: due[part.key] })));
  const partOf = (key: (typeof PARTS)[number]["key"]) => PARTS.find((part) => part.key === key)!;
  return (
    <StatsCard
      title={t("todo.stats.due-quality")}
      sub={t("todo.stats.due-quality-sub")}
      badge={t("todo.stats.due-quality-badge", { count: due.total })}
      note={t("todo.stats.due-quality-note")}
    >
      <div className="stats-due">
        <div className="stats-ring">
          <svg width={132} height={132} viewBox="0 0 132 132" aria-hidden="true">
            <circle className="stats-ring-track" cx={66} cy={66} r={52} fill="none" strokeWidth={14} />
            {segments.map((segment) => (
              <circle
                key={segment.key}
                cx={66}
                cy={66}
                r={52}
                fill="none"
                strokeWidth={14}
                pathLength={100}
                stroke={partOf(segment.key).colour}
                strokeDasharray={`${segment.length} ${100 - segment.length}`}
                strokeDashoffset={-segment.start}
                transform="rotate(-90 66 66)"
                {...tipTarget({
                  title: t(partOf(segment.key).label),
                  rows: [
                    { label: t("todo.stats.due-tip-count"), value: String(segment.count) },
                    { label: t("todo.stats.due-tip-pct"), value: formatShare(segment.count, due.total) },
                  ],
                })}
              />
            ))}
          </svg>
          <div className="stats-ring-centre">
            <strong>{due.rate === null ? "—" : `${wholePercent(due.rate * 100)}%`}</strong>
            <span>{t(due.rate === null ? "todo.stats.due-rate-none" : "todo.stats.due-rate")}</span>
          </div>
        </div>
        <ul className="stats-legend-rows">
          {PARTS.map((part) => (
            <li key={part.key} className={due[part.key] === 0 ? "is-zero" : undefined}>
              <span className="stats-swatch" style={{ background: part.colour }} />
              <span className="stats-legend-name">{t(part.label)}</span>
              <span className="stats-legend-count">{due[part.key]}</span>
              <span className="stats-legend-share">{formatShare(due[part.key], due.total)}</span>
            </li>
          ))}
        </ul>
      </div>
    </StatsCard>
  );
}
