// The year heat map: one cell per day of the chosen year, shaded by the day's rarid.
import { useState } from "react";
import { useT } from "../../kit";
import { SettingGroup } from "../shell/SettingGroup";
import type { DailyCounts } from "./figures";
import { heatYears, yearDays } from "./trend";

export function YearHeatMap({ counts, fromYear }: { counts: DailyCounts; fromYear: number }) {
  const t = useT();
  const thisYear = new Date().getFullYear();
  const [year, setYear] = useState(thisYear);
  const days = yearDays(counts, year);
  const lead = new Date(year, 0, 1).getDay();
  return (
    <SettingGroup title={t("setting.statistics-section.heatmap")}>
      <select aria-label={t("setting.statistics-section.heatmap-year")} value={year} onChange={(e) => setYear(Number(e.target.value))}>
        {heatYears(counts, fromYear, thisYear).map((y) => (
          <option key={y} value={y}>
            {y}
          </option>
        ))}
      </select>
      <div className="setting-stats-heatmap" role="grid" aria-label={String(year)}>
        {Array.from({ length: lead }, (_, i) => (
          <span key={`lead-${i}`} aria-hidden="true" />
        ))}
        {days.map((d) => (
          <span
            key={d.key}
            role="gridcell"
            className={`setting-stats-heat-${d.level}`}
            title={t("setting.statistics-section.heatmap-day", { date: d.key, count: d.count })}
          />
        ))}
      </div>
    </SettingGroup>
  );
}
