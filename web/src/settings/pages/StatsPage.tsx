// The page at "/stats": the user's writing statistics.
import { PageFrame } from "../../kit";
import { UsageStatsContent } from "../stats/UsageStatsContent";
import { PageHeader } from "./PageHeader";
import "../settings.css";

export function StatsPage() {
  return (
    <PageFrame>
      <div className="setting-page">
        <PageHeader title="common.statistics" />
        <UsageStatsContent />
      </div>
    </PageFrame>
  );
}
