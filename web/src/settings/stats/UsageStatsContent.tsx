// The statistics content (the "Statistics" section and the page at "/stats"): the pulse of the
// user's writing, the year heat map, the topic shifts, the totals and the writing trend.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { useMemo } from "react";
import { useCurrentUser, useUserStats } from "../../frame/session";
import { useT } from "../../kit";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { TopicShifts } from "./TopicShifts";
import { WritingTrend } from "./WritingTrend";
import { YearHeatMap } from "./YearHeatMap";
import "./stats.css";
import { conclusion, dailyCounts, daysBetween, figures, type Conclusion } from "./figures";

const WEEKDAYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"] as const;

function conclusionText(t: ReturnType<typeof useT>, c: Conclusion): string {
  const { key, ...values } = c;
  return t(`setting.statistics-section.conclusion-${key}`, values);
}

export function UsageStatsContent() {
  const t = useT();
  const user = useCurrentUser();
  const stats = useUserStats(user?.name);
  const view = useMemo(() => {
    const s = stats.data;
    if (!s) return undefined;
    const dayCounts = Object.keys(s.memoDisplayDayCounts).length
      ? new Map(Object.entries(s.memoDisplayDayCounts))
      : dailyCounts(s.memoDisplayTimestamps.map((ts) => timestampDate(ts)));
    const today = new Date();
    const f = figures(dayCounts, today);
    const created = user?.createTime ? timestampDate(user.createTime) : today;
    const accountDays = daysBetween(created, today) + 1;
    return {
      f,
      dayCounts,
      fromYear: created.getFullYear(),
      total: s.totalMemoCount,
      line: conclusion(f, s.totalMemoCount, accountDays),
      daysUsed: [...dayCounts.values()].filter((n) => n > 0).length,
    };
  }, [stats.data, user?.createTime]);

  if (!view) return <span className="kit-spinner" role="status" aria-label={t("common.loading")} />;
  const { f, dayCounts, fromYear, total, line, daysUsed } = view;
  return (
    <SectionFrame>
      {total > 0 && (
        <SettingGroup title={t("setting.statistics-section.pulse")}>
          <p className="setting-stats-conclusion">{conclusionText(t, line)}</p>
          <dl className="setting-stats-figures">
            <div>
              <dt>{t("setting.statistics-section.streak")}</dt>
              <dd>{f.currentStreak}</dd>
            </div>
            <div>
              <dt>{t("setting.statistics-section.active-days")}</dt>
              <dd>{f.activeDays30}</dd>
            </div>
            <div>
              <dt>{t("setting.statistics-section.last-7")}</dt>
              <dd>{f.recent7}</dd>
            </div>
          </dl>
          <svg className="setting-stats-spark" viewBox="0 0 30 10" aria-hidden="true" preserveAspectRatio="none">
            <polyline
              fill="none"
              stroke="currentColor"
              strokeWidth="0.5"
              points={f.spark30.map((n, i) => `${i},${10 - (10 * n) / Math.max(1, ...f.spark30)}`).join(" ")}
            />
          </svg>
        </SettingGroup>
      )}
      <YearHeatMap counts={dayCounts} fromYear={fromYear} />
      <TopicShifts />
      <SettingGroup title={t("setting.statistics-section.totals")}>
        <dl className="setting-stats-figures">
          <div>
            <dt>{t("setting.statistics-section.total-rarid")}</dt>
            <dd>{total}</dd>
          </div>
          <div>
            <dt>{t("setting.statistics-section.days-used")}</dt>
            <dd>{daysUsed}</dd>
          </div>
          <div>
            <dt>{t("setting.statistics-section.avg-per-day")}</dt>
            <dd>{f.avgPerDay}</dd>
          </div>
          <div>
            <dt>{t("setting.statistics-section.most-active-day")}</dt>
            <dd>{f.mostActiveWeekday === undefined ? "-" : t(`setting.statistics-section.weekday-${WEEKDAYS[f.mostActiveWeekday]}`)}</dd>
          </div>
        </dl>
      </SettingGroup>
      <WritingTrend counts={dayCounts} />
    </SectionFrame>
  );
}
