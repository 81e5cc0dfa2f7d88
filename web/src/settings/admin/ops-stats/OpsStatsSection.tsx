// The "ops-stats" administration section: usage analytics, cached for a minute and refreshed on
// demand, leaving out the user ids the administrator names.
import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useT } from "../../../kit";
import { SectionFrame, SettingGroup } from "../../shell/SettingGroup";
import { DayBars } from "./DayBars";
import { S } from "./Definitions";
import { CohortBlock, HabitBlock, ScorecardBlock, SegmentBlock, TotalBlock } from "./SummaryBlocks";
import { UserTable } from "./UserTable";
import { EXCLUDED_KEY, fetchOpsStats, parseExcludedIds } from "./ops-stats";
import "./ops-stats.css";

export function OpsStatsSection() {
  const t = useT();
  const [text, setText] = useState(() => localStorage.getItem(EXCLUDED_KEY) ?? "");
  const [excluded, setExcluded] = useState(() => parseExcludedIds(text));
  const stats = useQuery({ queryKey: ["ops-stats", excluded], queryFn: () => fetchOpsStats(excluded), staleTime: 60_000, retry: false });

  function apply() {
    const ids = parseExcludedIds(text);
    localStorage.setItem(EXCLUDED_KEY, ids.join(","));
    setText(ids.join(","));
    setExcluded(ids);
  }

  return (
    <SectionFrame
      title={t(`${S}.title`)}
      actions={
        <button type="button" className="setting-button" disabled={stats.isFetching} onClick={() => void stats.refetch()}>
          {t(`${S}.refresh`)}
        </button>
      }
    >
      <SettingGroup>
        <div className="setting-row ops-stats-exclude">
          <label className="setting-row-label" htmlFor="ops-stats-exclude">
            {t(`${S}.exclude`)}
          </label>
          <input
            id="ops-stats-exclude"
            className="setting-input"
            value={text}
            placeholder="1, 2, 3"
            onChange={(e) => setText(e.target.value)}
          />
          <button type="button" className="setting-button" onClick={apply}>
            {t(`${S}.apply`)}
          </button>
        </div>
      </SettingGroup>
      {stats.isPending && <p className="ops-stats-empty">{t("common.loading")}</p>}
      {stats.error && <p role="alert">{stats.error.message}</p>}
      {stats.data && (
        <>
          <TotalBlock total={stats.data.totalRealRarid} />
          <HabitBlock habit={stats.data.habit} />
          <ScorecardBlock scorecard={stats.data.scorecard} />
          <CohortBlock cohorts={stats.data.cohorts} />
          <SegmentBlock segments={stats.data.segments} />
          <UserTable users={stats.data.users} />
          <DayBars days={stats.data.days} />
        </>
      )}
    </SectionFrame>
  );
}
