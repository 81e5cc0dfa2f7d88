// The completions card: the comparison badge, the summary line and the chart.
import { useT } from "../../kit";
import { formatStatNumber } from "./format";
import type { TodoStatsModel } from "./model";
import { StatsCard } from "./StatsCard";
import { PageIcon } from "../page/page-icons";
import { TrendChart } from "./TrendChart";
import type { TipContent, TipTarget } from "./use-chart-tip";
import { useStatDate } from "./use-stat-format";

function DeltaBadge({ delta, days }: { delta: NonNullable<TodoStatsModel["trend"]["delta"]>; days: number }) {
  const t = useT();
  const { pct } = delta;
  if (pct === null) return <>{t("todo.stats.delta-none")}</>;
  if (pct === 0) return <>{t("todo.stats.delta-flat", { days })}</>;
  return (
    <span className={pct > 0 ? "stats-delta is-up" : "stats-delta is-down"}>
      <PageIcon name={pct > 0 ? "arrow-up" : "arrow-down"} />
      {t(pct > 0 ? "todo.stats.delta-up" : "todo.stats.delta-down", { pct: Math.abs(pct), days })}
    </span>
  );
}

export function TrendCard({ model, tipTarget }: { model: TodoStatsModel; tipTarget(content: TipContent): TipTarget }) {
  const t = useT();
  const date = useStatDate();
  const { trend, range } = model;
  const title = t("todo.stats.trend");
  const done = t("todo.stats.summary-done", { count: trend.total });
  const perDay = t("todo.stats.summary-avg", { value: formatStatNumber(trend.averagePerDay) });
  return (
    <StatsCard
      title={title}
      sub={t(`todo.stats.trend-sub-${trend.granularity}`)}
      badge={trend.delta && <DeltaBadge delta={trend.delta} days={range} />}
      className="stats-trend"
    >
      <p className="stats-summary">
        <span>{done}</span>
        <span>{perDay}</span>
        {trend.busiest && (
          <span>
            {t("todo.stats.summary-busiest", {
              date: date(trend.busiest.key, "short"),
              weekday: date(trend.busiest.key, "weekday"),
              count: trend.busiest.count,
            })}
          </span>
        )}
      </p>
      {trend.total > 0 ? (
        <TrendChart
          buckets={trend.buckets}
          range={range}
          total={trend.total}
          label={[title, done, perDay].join(" · ")}
          tipTarget={tipTarget}
        />
      ) : (
        <div className="stats-empty">
          <PageIcon name="chart" size={28} />
          <p>{t("todo.stats.range-empty")}</p>
        </div>
      )}
    </StatsCard>
  );
}
