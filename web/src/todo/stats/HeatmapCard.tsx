// The activity card: a month grid (30 days) or week columns (90 days, a year) of the range days
// coloured by their completions, then the streak block.
import { useEffect, useMemo, useRef } from "react";
import { useT } from "../../kit";
import { addDays } from "../dates";
import { heatColumns } from "./heat";
import type { HeatDay, TodoStatsModel } from "./model";
import { HEAT_COLOURS, listLabel } from "./names";
import { StatsCard } from "./StatsCard";
import type { TipContent, TipTarget } from "./use-chart-tip";
import { useStatDate } from "./use-stat-format";

type TipOf = (content: TipContent) => TipTarget;

function useCell(today: string, tipTarget: TipOf) {
  const t = useT();
  const date = useStatDate();
  return (day: HeatDay, text?: string) => {
    const full = date(day.key, "full");
    const tip: TipContent =
      day.count === 0
        ? { title: full, rows: [], note: t("todo.stats.heat-tip-empty") }
        : {
            title: full,
            rows: [
              { label: t("todo.stats.chart-tip-done"), value: String(day.count) },
              ...day.topLists.map((list) => ({ label: listLabel(list, t), value: String(list.count) })),
            ],
          };
    return (
      <span
        key={day.key}
        className={`stats-heat-cell${day.key === today ? " is-today" : ""}`}
        style={{ background: HEAT_COLOURS[day.level] }}
        role="gridcell"
        aria-label={t("todo.stats.heat-cell-aria", { date: full, count: day.count })}
        data-level={day.level}
        {...tipTarget(tip)}
      >
        {text}
      </span>
    );
  };
}

function MonthGrid({ days, today, tipTarget }: { days: HeatDay[]; today: string; tipTarget: TipOf }) {
  const date = useStatDate();
  const cell = useCell(today, tipTarget);
  return (
    <div className="stats-heat-month">
      {[0, 1, 2, 3, 4, 5, 6].map((index) => (
        <span key={index} className="stats-heat-head" aria-hidden="true">
          {date(weekdayDay(index), "narrow")}
        </span>
      ))}
      {Array.from({ length: days[0]?.weekday ?? 0 }, (_, i) => (
        <span key={`pad-${i}`} className="stats-heat-pad" />
      ))}
      {days.map((day) => cell(day, String(Number(day.key.slice(8)))))}
    </div>
  );
}

function WeekColumns({ model, tipTarget }: { model: TodoStatsModel; tipTarget: TipOf }) {
  const date = useStatDate();
  const strip = useRef<HTMLDivElement>(null);
  const cell = useCell(model.todayKey, tipTarget);
  const byKey = useMemo(() => new Map(model.heat.days.map((day) => [day.key, day])), [model.heat.days]);
  const columns = useMemo(() => heatColumns(model.rangeStartKey, model.todayKey), [model.rangeStartKey, model.todayKey]);
  useEffect(() => {
    const element = strip.current;
    if (element) element.scrollLeft = element.scrollWidth;
  }, [model.range]);
  return (
    <div className={`stats-heat-weeks is-${model.range === 90 ? "quarter" : "year"}`}>
      <div className="stats-heat-rows" aria-hidden="true">
        <span />
        {[0, 1, 2, 3, 4, 5, 6].map((row) => (
          <span key={row}>{row % 2 === 0 ? date(weekdayDay(row), "narrow") : ""}</span>
        ))}
      </div>
      <div className="stats-heat-strip" ref={strip}>
        {columns.map((column, i) => (
          <div key={i} className="stats-heat-column">
            <span className="stats-heat-month-name">{column.monthDay ? date(column.monthDay, "month") : ""}</span>
            {column.cells.map((key, row) => {
              const day = key ? byKey.get(key) : undefined;
              return day ? cell(day) : <span key={row} className="stats-heat-pad" />;
            })}
          </div>
        ))}
      </div>
    </div>
  );
}

/** A Monday: the days after it name the weekday rows and heads. */
const A_MONDAY = "2024-01-01";
const weekdayDay = (index: number) => addDays(A_MONDAY, index);

function StreakBlock({ model }: { model: TodoStatsModel }) {
  const t = useT();
  const date = useStatDate();
  const { streak } = model.heat;
  return (
    <div className="stats-streaks">
      <dl className="stats-figures">
        <div>
          <dt>{t("todo.stats.streak-current")}</dt>
          <dd>{t("todo.stats.days", { count: streak.current })}</dd>
        </div>
        <div>
          <dt>{t("todo.stats.streak-longest")}</dt>
          <dd>{t("todo.stats.days", { count: streak.longest })}</dd>
        </div>
        <div>
          <dt>{t("todo.stats.streak-active")}</dt>
          <dd>{t("todo.stats.days-of", { count: streak.activeDays, total: model.range })}</dd>
        </div>
      </dl>
      <p className="stats-card-note">
        {streak.longest > 0 && streak.longestFrom && streak.longestTo
          ? t("todo.stats.streak-span", { start: date(streak.longestFrom, "short"), end: date(streak.longestTo, "short") })
          : t("todo.stats.streak-none")}
      </p>
    </div>
  );
}

export function HeatmapCard({ model, tipTarget }: { model: TodoStatsModel; tipTarget: TipOf }) {
  const t = useT();
  return (
    <StatsCard title={t("todo.stats.heatmap")} sub={t("todo.stats.heatmap-sub")} className={`stats-heatmap is-range-${model.range}`}>
      <div className="stats-legend" aria-hidden="true">
        {t("todo.stats.heat-less")}
        {HEAT_COLOURS.map((colour) => (
          <span key={colour} className="stats-swatch" style={{ background: colour }} />
        ))}
        {t("todo.stats.heat-more")}
      </div>
      <div className="stats-heat-body">
        <div role="grid" aria-label={t("todo.stats.heat-aria", { days: model.range, count: model.trend.total })}>
          {model.range === 30 ? (
            <MonthGrid days={model.heat.days} today={model.todayKey} tipTarget={tipTarget} />
          ) : (
            <WeekColumns model={model} tipTarget={tipTarget} />
          )}
        </div>
        <StreakBlock model={model} />
      </div>
    </StatsCard>
  );
}
