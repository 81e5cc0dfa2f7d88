// The topic card: tags on the rise, falling off and gone idle; else the most used tags.
import { useT } from "../../kit";
import { SettingGroup } from "../shell/SettingGroup";
import { topicShifts } from "./figures";
import { useInsightOverview } from "./insight";

export function TopicShifts() {
  const t = useT();
  const { data } = useInsightOverview();
  const shifts = topicShifts(data?.tagTrends ?? [], Math.floor(Date.now() / 1000));
  const lists = (["rising", "falling", "idle"] as const).filter((k) => shifts[k].length > 0);
  const mostUsed = [...(data?.tagDistribution ?? [])].sort((a, b) => b.count - a.count).slice(0, 5);
  return (
    <SettingGroup title={t("setting.statistics-section.topics")}>
      {lists.length > 0 ? (
        lists.map((k) => (
          <p key={k}>
            <strong>{t(`setting.statistics-section.topics-${k}`)}</strong> {shifts[k].map((s) => `#${s.tag}`).join(" ")}
          </p>
        ))
      ) : mostUsed.length > 0 ? (
        <p>
          <strong>{t("setting.statistics-section.topics-most-used")}</strong> {mostUsed.map((s) => `#${s.tag}`).join(" ")}
        </p>
      ) : (
        <p className="setting-row-sublabel">{t("setting.statistics-section.topics-empty")}</p>
      )}
    </SettingGroup>
  );
}
