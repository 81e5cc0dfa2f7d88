// Collapsed at first: one bar per day, scaled to the largest day, with the day's rarid figures.
import { useMemo } from "react";
import { useT } from "../../../kit";
import { Definitions, S } from "./Definitions";
import { dayBars } from "./day-bars";
import type { OpsDay } from "./ops-stats-types";

const D = `${S}.days`;

export function DayBars({ days }: { days: readonly OpsDay[] }) {
  const t = useT();
  const bars = useMemo(() => dayBars(days), [days]);
  return (
    <details className="setting-group ops-stats-days">
      <summary className="setting-group-title">{t(`${D}.title`)}</summary>
      <div className="setting-group-card">
        <p className="ops-stats-legend">
          <span data-part="hand">{t(`${D}.wrote-by-hand`)}</span>
          <span data-part="import">{t(`${D}.import-only`)}</span>
          <span data-part="open">{t(`${D}.opened-only`)}</span>
        </p>
        <ol className="ops-stats-bars">
          {bars.map((bar) => (
            <li key={bar.day.date}>
              <span className="ops-stats-bar-date">{bar.day.date.slice(5)}</span>
              <span
                className="ops-stats-bar-track"
                role="img"
                aria-label={t(`${D}.bar`, {
                  date: bar.day.date,
                  opened: bar.day.opened,
                  hand: bar.day.wroteByHand,
                  imported: bar.day.importOnly,
                })}
              >
                <span data-part="hand" style={{ width: `${bar.wroteByHand}%` }} />
                <span data-part="import" style={{ width: `${bar.importOnly}%` }} />
                <span data-part="open" style={{ width: `${bar.openedOnly}%` }} />
              </span>
              <span className="ops-stats-bar-figures">
                {t(`${D}.figures`, { opened: bar.day.opened, written: bar.day.written, imported: bar.day.imported })}
              </span>
            </li>
          ))}
        </ol>
        <Definitions block="days" terms={["opened", "wrote-by-hand", "import-only", "written", "imported", "scale"]} />
      </div>
    </details>
  );
}
