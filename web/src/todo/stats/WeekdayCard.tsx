// The rhythm card: the average completions of each weekday as columns, with the weekday and weekend
// averages.
import { useT } from "../../kit";
import { formatStatNumber } from "./format";
import type { WeekdayRhythm } from "./heat";
import { StatsCard } from "./StatsCard";
import { WEEKDAY_KEYS } from "./names";

export function WeekdayCard({ rhythm }: { rhythm: WeekdayRhythm }) {
  const t = useT();
  const name = (index: number) => t(`todo.stats.weekday.${WEEKDAY_KEYS[index]}`);
  const largest = Math.max(...rhythm.weekdays.map((w) => w.average));
  const top = rhythm.weekdays[rhythm.topIndex]!;
  const sub = t("todo.stats.weekday-card-sub");
  return (
    <StatsCard
      title={t("todo.stats.weekday-card")}
      sub={sub}
      badge={t("todo.stats.weekday-card-badge", { weekday: name(rhythm.topIndex) })}
      note={t("todo.stats.weekday-note")}
    >
      <div className="stats-rhythm" role="img" aria-label={sub}>
        {rhythm.weekdays.map((w, index) => {
          const isTop = index === rhythm.topIndex && w.average > 0;
          return (
            <div key={index} className={`stats-rhythm-column${isTop ? " is-top" : ""}`}>
              <span className="stats-rhythm-value">{formatStatNumber(w.average)}</span>
              <span className="stats-rhythm-track">
                {w.average > 0 && (
                  <span
                    className="stats-rhythm-bar"
                    style={{
                      height: `${Math.max(3, (w.average / largest) * 100)}%`,
                      background: isTop ? "var(--chart-seq-5)" : "var(--chart-seq-2)",
                    }}
                  />
                )}
              </span>
              <span className="stats-rhythm-name">{name(index)}</span>
            </div>
          );
        })}
      </div>
      <dl className="stats-figures">
        <div>
          <dt>{t("todo.stats.weekday-work")}</dt>
          <dd>{formatStatNumber(rhythm.workAvg)}</dd>
        </div>
        <div>
          <dt>{t("todo.stats.weekday-weekend")}</dt>
          <dd>{formatStatNumber(rhythm.weekendAvg)}</dd>
        </div>
        <div>
          <dt>{t("todo.stats.weekday-top")}</dt>
          <dd>{`${name(rhythm.topIndex)} · ${formatStatNumber(top.average)}`}</dd>
        </div>
      </dl>
    </StatsCard>
  );
}
