// The to-do statistics page: today's snapshot and, for a range of 7, 30, 90 or 365 days ending
// today, completions over time, activity and streaks, due days, overdue aging, lists, priorities and
// the weekday rhythm. Everything is computed here from the to-do collection; nothing is sent or kept.
import { useMemo, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import { ROUTES, useT } from "../../kit";
import { useTodoLists } from "../collection/list-writes";
import { useTodoItems } from "../collection/use-todo-items";
import "../page/todo-page.css";
import { AgingCard } from "./AgingCard";
import { ChartTip } from "./ChartTip";
import { DistributionCard } from "./DistributionCard";
import { DueCard } from "./DueCard";
import { HeatmapCard } from "./HeatmapCard";
import { buildTodoStats, historyStartOf, readStatsRange, type TodoStatsModel } from "./model";
import { formatShare } from "./format";
import { PRIORITY_COLOURS, listColour, listLabel, priorityLabel } from "./names";
import { RangePicker } from "./RangePicker";
import { SnapshotCards } from "./SnapshotCards";
import { StatsTopBar } from "./StatsTopBar";
import type { StatsRange } from "./trend";
import { TrendCard } from "./TrendCard";
import { useChartTip, type TipContent, type TipTarget } from "./use-chart-tip";
import { WeekdayCard } from "./WeekdayCard";
import { useStatDate } from "./use-stat-format";
import "./stats.css";

function Placeholders({ count }: { count: number }) {
  return (
    <div className="stats-placeholders" aria-busy="true">
      {Array.from({ length: count }, (_, i) => (
        <div key={i} className="stats-placeholder" />
      ))}
    </div>
  );
}

function LoadFailed({ onRetry }: { onRetry(): void }) {
  const t = useT();
  return (
    <div className="stats-failed" role="alert">
      <p>{t("todo.stats.load-failed")}</p>
      <button type="button" className="todo-state-action" onClick={onRetry}>
        {t("todo.stats.retry")}
      </button>
    </div>
  );
}

function RangeCards({ model, tipTarget }: { model: TodoStatsModel; tipTarget(content: TipContent): TipTarget }) {
  const t = useT();
  const total = model.trend.total;
  const realLists = model.lists.filter((entry) => entry.name !== undefined);
  const firstList = realLists[0];
  const listEntries = model.lists.map((entry) => ({
    key: entry.key,
    name: listLabel(entry, t),
    count: entry.count,
    colour: listColour(entry.key, realLists.indexOf(entry)),
  }));
  const priorityEntries = model.priorities.map((entry) => ({
    key: entry.key,
    name: priorityLabel(entry.key, t),
    count: entry.count,
    colour: PRIORITY_COLOURS[entry.key],
  }));
  return (
    <>
      <TrendCard model={model} tipTarget={tipTarget} />
      {model.range !== 7 && <HeatmapCard model={model} tipTarget={tipTarget} />}
      <div className="stats-pair">
        <DueCard due={model.due} tipTarget={tipTarget} />
        <AgingCard aging={model.aging} />
      </div>
      <div className="stats-pair">
        <DistributionCard
          title={t("todo.stats.by-list")}
          {...(firstList ? { badge: t("todo.stats.list-badge", { name: firstList.name, pct: formatShare(firstList.count, total) }) } : {})}
          note={t("todo.stats.list-note")}
          entries={listEntries}
          total={total}
          tipTarget={tipTarget}
        />
        <DistributionCard
          title={t("todo.stats.by-priority")}
          badge={t("todo.stats.priority-badge", { pct: formatShare(model.priorities[0]!.count, total) })}
          note={t("todo.stats.priority-note")}
          entries={priorityEntries}
          total={total}
          tipTarget={tipTarget}
        />
      </div>
      <WeekdayCard rhythm={model.weekday} />
    </>
  );
}

export function TodoStatsPage() {
  const t = useT();
  const date = useStatDate();
  const navigate = useNavigate();
  const [now] = useState(() => new Date());
  const [params, setParams] = useSearchParams();
  const range = readStatsRange(params.get("range"));
  const historyStart = useMemo(() => historyStartOf(now, range), [now, range]);
  const collection = useTodoItems(now, historyStart);
  const lists = useTodoLists();
  const { tip, target } = useChartTip();

  const truncated = collection.truncated || collection.historyTruncated;
  const loadedLists = useMemo(() => (lists.data ?? []).map((list) => ({ uid: list.uid, name: list.name })), [lists.data]);
  const model = useMemo(
    () => buildTodoStats(collection.items, loadedLists, now, range, truncated),
    [collection.items, loadedLists, now, range, truncated],
  );
  const chooseRange = (next: StatsRange) =>
    setParams(
      (current) => {
        const search = new URLSearchParams(current);
        search.set("range", String(next));
        return search;
      },
      { replace: true },
    );

  const mainLoading = collection.loading && collection.items.length === 0;
  const body = collection.isError ? (
    <LoadFailed onRetry={collection.retry} />
  ) : mainLoading ? (
    <Placeholders count={4} />
  ) : collection.items.length === 0 ? (
    <div className="stats-failed">
      <p>{t("todo.stats.empty")}</p>
      <button type="button" className="todo-state-action" onClick={() => void navigate(ROUTES.TODO)}>
        {t("todo.stats.empty-action")}
      </button>
    </div>
  ) : (
    <>
      <section className="stats-section">
        <header className="stats-section-head">
          <h2>{t("todo.stats.current")}</h2>
          <span>{t("todo.stats.as-of", { date: date(model.todayKey, "full") })}</span>
        </header>
        <SnapshotCards snapshot={model.snapshot} historyFailed={collection.historyError} />
      </section>
      <RangePicker range={range} onRange={chooseRange} startKey={model.rangeStartKey} todayKey={model.todayKey} truncated={truncated} />
      {collection.historyLoading ? (
        <Placeholders count={3} />
      ) : collection.historyError ? (
        <>
          <LoadFailed onRetry={collection.retry} />
          <AgingCard aging={model.aging} />
        </>
      ) : (
        <RangeCards model={model} tipTarget={target} />
      )}
      <p className="stats-method">{t("todo.stats.method")}</p>
    </>
  );

  return (
    <section className="todo-stats" data-range={range}>
      <StatsTopBar />
      <div className="stats-column">{body}</div>
      <div className="stats-bottom-spacer" />
      <ChartTip tip={tip} />
    </section>
  );
}
