// The "ops-stats" administration section: usage analytics, cached for a minute and refreshed on
// demand, leaving out the user ids the administrator names.
import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useT } from "../../../kit";
import { SectionFrame, SettingGroup } from "../../frame/SettingGroup";
import { EXCLUDED_KEY, fetchOpsStats, parseExcludedIds } from "./ops-stats";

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
      title={t("setting.ops-stats-section.title")}
      actions={
        <button type="button" className="kit-button" disabled={stats.isFetching} onClick={() => void stats.refetch()}>
          {t("setting.ops-stats-section.refresh")}
        </button>
      }
    >
      <SettingGroup>
        <label className="setting-row">
          <span className="setting-row-label">{t("setting.ops-stats-section.exclude")}</span>
          <input value={text} onChange={(e) => setText(e.target.value)} />
        </label>
        <button type="button" className="kit-button" onClick={apply}>
          {t("setting.ops-stats-section.apply")}
        </button>
      </SettingGroup>
      {stats.error && <p role="alert">{stats.error.message}</p>}
      {stats.data && (
        <SettingGroup title={t("setting.ops-stats-section.total-real-rarid")}>
          <p className="setting-stat-figure">{stats.data.totalRealRarid ?? 0}</p>
        </SettingGroup>
      )}
    </SectionFrame>
  );
}
