// Today at a glance: open, overdue, due today and done today, each with its hint.
import { useT } from "../../kit";
import { PageIcon, type PageIconName } from "../page/page-icons";
import type { TodaySnapshot } from "./figures";

function Card({ label, value, hint, icon }: { label: string; value: number; hint?: string; icon: PageIconName }) {
  return (
    <div className="stats-snapshot-card">
      <span className="stats-snapshot-label">{label}</span>
      <span className="stats-snapshot-icon">
        <PageIcon name={icon} />
      </span>
      <strong className="stats-snapshot-value">{value}</strong>
      {hint && <span className="stats-snapshot-hint">{hint}</span>}
    </div>
  );
}

export function SnapshotCards({ snapshot, historyFailed }: { snapshot: TodaySnapshot; historyFailed: boolean }) {
  const t = useT();
  const change = snapshot.doneToday - snapshot.yesterdayDone;
  const vsYesterday =
    change > 0
      ? t("todo.stats.hint-vs-up", { count: change })
      : change < 0
        ? t("todo.stats.hint-vs-down", { count: -change })
        : t("todo.stats.hint-vs-same");
  const oldest = snapshot.oldestOverdue;
  return (
    <div className="stats-snapshot">
      <Card
        label={t("todo.stats.open")}
        value={snapshot.open}
        icon="circle-dashed"
        hint={t("todo.stats.hint-important", { count: snapshot.highOpen })}
      />
      <Card
        label={t("todo.stats.overdue")}
        value={snapshot.overdue}
        icon="warning"
        {...(oldest !== null ? { hint: t("todo.stats.hint-oldest-overdue", { days: oldest, count: oldest }) } : {})}
      />
      <Card
        label={t("todo.stats.due-today")}
        value={snapshot.dueToday}
        icon="calendar"
        {...(snapshot.dueTodayDone > 0 ? { hint: t("todo.stats.hint-due-today-done", { count: snapshot.dueTodayDone }) } : {})}
      />
      <Card
        label={t("todo.stats.done-today")}
        value={snapshot.doneToday}
        icon="check-circle"
        hint={historyFailed ? t("todo.stats.hint-transient") : vsYesterday}
      />
    </div>
  );
}
