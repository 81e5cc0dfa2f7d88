// The range choice: four pressed-or-not buttons moved through with the arrow keys, the caption of
// the range's days, and the notice of cut-off data.
import type { KeyboardEvent } from "react";
import { useT } from "../../kit";
import { PageIcon } from "../page/page-icons";
import { STATS_RANGES, type StatsRange } from "./trend";
import { useStatDate } from "./use-stat-format";

export function RangePicker({
  range,
  onRange,
  startKey,
  todayKey,
  truncated,
}: {
  range: StatsRange;
  onRange(range: StatsRange): void;
  startKey: string;
  todayKey: string;
  truncated: boolean;
}) {
  const t = useT();
  const date = useStatDate();
  const move = (event: KeyboardEvent) => {
    const step = event.key === "ArrowLeft" ? -1 : event.key === "ArrowRight" ? 1 : 0;
    const next = STATS_RANGES[STATS_RANGES.indexOf(range) + step];
    if (step === 0 || next === undefined) return;
    event.preventDefault();
    onRange(next);
    (event.currentTarget.querySelector(`[data-range="${next}"]`) as HTMLElement | null)?.focus();
  };
  const format = range === 365 ? "full" : "short";
  return (
    <div className="stats-range">
      <div className="stats-range-row">
        <div className="stats-segmented" role="group" aria-label={t("todo.stats.range-group")} onKeyDown={move}>
          {STATS_RANGES.map((choice) => (
            <button
              key={choice}
              type="button"
              data-range={choice}
              aria-pressed={choice === range}
              tabIndex={choice === range ? 0 : -1}
              onClick={() => onRange(choice)}
            >
              {t(`todo.stats.range-${choice}`)}
            </button>
          ))}
        </div>
        <span className="stats-range-caption">
          {t("todo.stats.range-caption", { start: date(startKey, format), end: date(todayKey, format), days: range })}
        </span>
      </div>
      {truncated && (
        <p className="stats-truncated" role="note">
          <PageIcon name="warning" />
          {t("todo.stats.truncated")}
        </p>
      )}
    </div>
  );
}
