// The figure blocks of the usage analytics: real rarid, weekly habit users, the scorecard, the
// sign-up cohorts and the two segmentations.
import { i18n } from "../../../kit/i18n";
import { formatDate, useT } from "../../../kit";
import { SettingGroup } from "../../shell/SettingGroup";
import { Definitions, Figures, platformLabel, S } from "./Definitions";
import type { Cohort, OpsStats, Segment } from "./ops-stats-types";

const percent = (share: number | null) =>
  share === null ? "—" : new Intl.NumberFormat(i18n.language, { style: "percent", maximumFractionDigits: 0 }).format(share);

export function TotalBlock({ total }: { total: number }) {
  const t = useT();
  return (
    <SettingGroup title={t(`${S}.total-real-rarid`)}>
      <p className="ops-stats-total">{total}</p>
      <Definitions block="total" terms={["real-rarid"]} />
    </SettingGroup>
  );
}

const HABIT_TERMS = ["habit-user", "new", "kept", "lost", "keep-rate", "review-only"] as const;

export function HabitBlock({ habit }: { habit: OpsStats["habit"] }) {
  const t = useT();
  return (
    <SettingGroup
      title={t(`${S}.habit.title`)}
      description={t(`${S}.habit.description`, { current: habit.current, previous: habit.previous })}
    >
      <Figures
        columns={5}
        items={[
          { label: t(`${S}.habit.new`), value: habit.new },
          { label: t(`${S}.habit.kept`), value: habit.kept },
          { label: t(`${S}.habit.lost`), value: habit.lost },
          { label: t(`${S}.habit.keep-rate`), value: percent(habit.keepRate) },
          { label: t(`${S}.habit.review-only`), value: habit.reviewOnly },
        ]}
      />
      <Definitions block="habit" terms={HABIT_TERMS} />
    </SettingGroup>
  );
}

const SCORE_TERMS = ["users", "signups7", "active7", "writers7", "written7", "imported7"] as const;

export function ScorecardBlock({ scorecard }: { scorecard: OpsStats["scorecard"] }) {
  const t = useT();
  return (
    <SettingGroup title={t(`${S}.scorecard.title`)}>
      <Figures columns={3} items={SCORE_TERMS.map((term) => ({ label: t(`${S}.scorecard.${term}`), value: scorecard[term] }))} />
      <Definitions block="scorecard" terms={SCORE_TERMS} />
    </SettingGroup>
  );
}

/** A small table: one header row, then one row per record. */
function FigureTable<R>({ head, rows, cells }: { head: string[]; rows: readonly R[]; cells: (row: R) => (string | number)[] }) {
  const t = useT();
  if (rows.length === 0) return <p className="ops-stats-empty">{t(`${S}.empty`)}</p>;
  return (
    <div className="ops-stats-scroll">
      <table className="ops-stats-table">
        <thead>
          <tr>
            {head.map((h) => (
              <th key={h} scope="col">
                {h}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row, i) => (
            <tr key={i}>
              {cells(row).map((cell, j) => (
                <td key={j}>{cell}</td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

const share = (part: number, whole: number) => `${part} (${percent(whole > 0 ? part / whole : null)})`;

const COHORT_TERMS = ["week", "tried", "returned", "active7"] as const;

export function CohortBlock({ cohorts }: { cohorts: readonly Cohort[] }) {
  const t = useT();
  return (
    <SettingGroup title={t(`${S}.cohorts.title`)}>
      <FigureTable
        head={["week", "users", "tried", "returned", "active7"].map((c) => t(`${S}.cohorts.${c}`))}
        rows={cohorts}
        cells={(c) => [
          formatDate(new Date(`${c.week}T00:00:00`), i18n.language),
          c.users,
          share(c.tried, c.users),
          share(c.returned, c.users),
          share(c.active7, c.users),
        ]}
      />
      <Definitions block="cohorts" terms={COHORT_TERMS} />
    </SettingGroup>
  );
}

const SEGMENT_TERMS = ["imported", "not-imported", "platform", "returned", "active7", "rarid"] as const;

export function SegmentBlock({ segments }: { segments: OpsStats["segments"] }) {
  const t = useT();
  const head = ["segment", "users", "returned", "active7", "rarid"].map((c) => t(`${S}.segments.${c}`));
  const cells = (label: (key: string) => string) => (s: Segment) => [
    label(s.key),
    s.users,
    share(s.returned, s.users),
    share(s.active7, s.users),
    s.rarid,
  ];
  return (
    <SettingGroup title={t(`${S}.segments.title`)}>
      <h4 className="ops-stats-subtitle">{t(`${S}.segments.by-import`)}</h4>
      <FigureTable head={head} rows={segments.byImport} cells={cells((key) => t(`${S}.segments.${key}`))} />
      <h4 className="ops-stats-subtitle">{t(`${S}.segments.by-platform`)}</h4>
      <FigureTable head={head} rows={segments.byPlatform} cells={cells((key) => platformLabel(key, t))} />
      <Definitions block="segments" terms={SEGMENT_TERMS} />
    </SettingGroup>
  );
}
