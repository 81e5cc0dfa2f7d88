// The overdue-aging card: the open overdue tasks by how long they are overdue.
import { useT } from "../../kit";
import type { OverdueAging } from "./figures";
import { StatsCard } from "./StatsCard";

const ROWS = [
  { label: "todo.stats.aging-1-3", colour: "var(--chart-seq-2)" },
  { label: "todo.stats.aging-4-7", colour: "var(--chart-seq-3)" },
  { label: "todo.stats.aging-8-30", colour: "var(--chart-seq-4)" },
  { label: "todo.stats.aging-31", colour: "var(--chart-seq-5)" },
];

export function AgingCard({ aging }: { aging: OverdueAging }) {
  const t = useT();
  const largest = Math.max(1, ...aging.counts);
  return (
    <StatsCard title={t("todo.stats.aging")} sub={t("todo.stats.aging-sub")} badge={aging.total} className="stats-aging">
      <ul className="stats-bars">
        {ROWS.map((row, i) => (
          <li key={row.label}>
            <span className="stats-bars-label">{t(row.label)}</span>
            <span className="stats-bars-track">
              <span className="stats-bars-fill" style={{ width: `${(aging.counts[i]! / largest) * 100}%`, background: row.colour }} />
            </span>
            <span className="stats-bars-count">{aging.counts[i]}</span>
          </li>
        ))}
      </ul>
      <p className="stats-card-foot">
        <span>{t("todo.stats.aging-total", { count: aging.total })}</span>
        {aging.oldestDays !== null && <span>{t("todo.stats.aging-oldest", { days: aging.oldestDays, count: aging.oldestDays })}</span>}
      </p>
    </StatsCard>
  );
}
