// The writing trend of the chosen period (7, 30 or 90 days) with its peak, average and active days.
import { useState } from "react";
import { useT } from "../../kit";
import { SettingGroup } from "../shell/SettingGroup";
import type { DailyCounts } from "./figures";
import { storedTrendPeriod, storeTrendPeriod, trend, TREND_PERIODS, type TrendPeriod } from "./trend";

export function WritingTrend({ counts }: { counts: DailyCounts }) {
  const t = useT();
  const [period, setPeriod] = useState<TrendPeriod>(storedTrendPeriod);
  const view = trend(counts, new Date(), period);
  const choose = (p: TrendPeriod) => {
    storeTrendPeriod(p);
    setPeriod(p);
  };
  return (
    <SettingGroup title={t("setting.statistics-section.trend")}>
      <div role="radiogroup" aria-label={t("setting.statistics-section.trend")}>
        {TREND_PERIODS.map((p) => (
          <button key={p} type="button" role="radio" aria-checked={p === period} onClick={() => choose(p)}>
            {t("setting.statistics-section.trend-days", { days: p })}
          </button>
        ))}
      </div>
      <svg className="setting-stats-trend" viewBox={`0 0 ${period} 10`} aria-hidden="true" preserveAspectRatio="none">
        {view.counts.map((n, i) => (
          <rect
            key={i}
            x={i + 0.1}
            width={0.8}
            y={10 - (10 * n) / Math.max(1, view.max)}
            height={(10 * n) / Math.max(1, view.max)}
            fill="currentColor"
          />
        ))}
      </svg>
      <p className="setting-row-sublabel">
        {t("setting.statistics-section.trend-summary", { max: view.max, avg: view.avg, active: view.active })}
      </p>
    </SettingGroup>
  );
}
