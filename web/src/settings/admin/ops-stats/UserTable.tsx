// The user table: filter chips with their counts, sortable columns and pages of 50 rows.
import { useMemo, useState, type ReactNode } from "react";
import { i18n } from "../../../kit/i18n";
import { fromUnixSeconds, useT } from "../../../kit";
import { SettingGroup } from "../../shell/SettingGroup";
import { Definitions, platformLabel, S } from "./Definitions";
import type { OpsUser } from "./ops-stats-types";
import {
  DEFAULT_SORT,
  displayName,
  FILTERS,
  filterCounts,
  nextSort,
  statusOf,
  tableView,
  type Sort,
  type SortKey,
  type UserFilter,
} from "./user-table";

const T = `${S}.users`;

/** The numeric date of a time, "—" for never. */
const dateOf = (seconds: number) => {
  const date = fromUnixSeconds(seconds);
  return date ? new Intl.DateTimeFormat(i18n.language, { year: "numeric", month: "2-digit", day: "2-digit" }).format(date) : "—";
};

/** The columns in order: the sort key (none for the module list) and the cell. */
const COLUMNS: readonly { id: string; sort?: SortKey; cell: (u: OpsUser, t: ReturnType<typeof useT>) => ReactNode }[] = [
  { id: "id", sort: "id", cell: (u) => u.id },
  { id: "name", sort: "name", cell: (u) => displayName(u) },
  { id: "sign-up", sort: "signUp", cell: (u) => dateOf(u.signUp) },
  { id: "real-rarid", sort: "realRarid", cell: (u) => u.realRarid },
  {
    id: "active-days",
    sort: "activeDays",
    cell: (u, t) => (
      <>
        {u.activeDays}
        {u.importOnlyDays > 0 && <span className="ops-stats-cell-note">{t(`${T}.import-only-days`, { count: u.importOnlyDays })}</span>}
      </>
    ),
  },
  { id: "last-memo", sort: "lastMemo", cell: (u) => dateOf(u.lastMemo) },
  { id: "last-use", sort: "lastUse", cell: (u) => dateOf(u.lastUse) },
  { id: "platform", sort: "platform", cell: (u, t) => (u.platform ? platformLabel(u.platform, t) : "—") },
  { id: "habit-days", sort: "habitDays14", cell: (u) => u.habitDays14 },
  { id: "silent-days", sort: "silentDays", cell: (u) => u.silentDays },
  { id: "modules", cell: (u) => u.modules.join(", ") || "—" },
  { id: "status", sort: "status", cell: (u, t) => t(`${T}.status-${statusOf(u)}`) },
];

const TERMS = [
  "real-rarid",
  "active-days",
  "habit-days",
  "silent-days",
  "modules",
  "status-never",
  "status-once",
  "status-returned",
] as const;

export function UserTable({ users }: { users: readonly OpsUser[] }) {
  const t = useT();
  const [filter, setFilter] = useState<UserFilter>("all");
  const [sort, setSort] = useState<Sort>(DEFAULT_SORT);
  const [page, setPage] = useState(0);
  const counts = useMemo(() => filterCounts(users), [users]);
  const view = useMemo(() => tableView(users, filter, sort, page), [users, filter, sort, page]);

  return (
    <SettingGroup title={t(`${T}.title`)}>
      <div className="ops-stats-chips" role="group" aria-label={t(`${T}.filter`)}>
        {FILTERS.map((f) => (
          <button
            key={f}
            type="button"
            className="ops-stats-chip"
            aria-pressed={filter === f}
            onClick={() => {
              setFilter(f);
              setPage(0);
            }}
          >
            {t(f === "all" ? `${T}.filter-all` : `${T}.status-${f}`)} <span className="ops-stats-chip-count">{counts[f]}</span>
          </button>
        ))}
      </div>
      <div className="ops-stats-scroll">
        <table className="ops-stats-table ops-stats-users">
          <thead>
            <tr>
              {COLUMNS.map((c) => {
                const sorted = c.sort !== undefined && sort.key === c.sort;
                return (
                  <th key={c.id} scope="col" aria-sort={sorted ? (sort.descending ? "descending" : "ascending") : undefined}>
                    {c.sort === undefined ? (
                      t(`${T}.${c.id}`)
                    ) : (
                      <button type="button" className="ops-stats-sort" onClick={() => setSort((s) => nextSort(s, c.sort!))}>
                        {t(`${T}.${c.id}`)}
                        <span aria-hidden="true">{sorted ? (sort.descending ? " ↓" : " ↑") : ""}</span>
                      </button>
                    )}
                  </th>
                );
              })}
            </tr>
          </thead>
          <tbody>
            {view.rows.map((u) => (
              <tr key={u.id}>
                {COLUMNS.map((c) => (
                  <td key={c.id}>{c.cell(u, t)}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {view.pageCount > 1 && (
        <div className="ops-stats-pager">
          <button type="button" className="setting-button" disabled={view.page === 0} onClick={() => setPage(view.page - 1)}>
            {t(`${T}.previous`)}
          </button>
          <span>{t(`${T}.page`, { page: view.page + 1, count: view.pageCount })}</span>
          <button
            type="button"
            className="setting-button"
            disabled={view.page + 1 >= view.pageCount}
            onClick={() => setPage(view.page + 1)}
          >
            {t(`${T}.next`)}
          </button>
        </div>
      )}
      <Definitions block="users" terms={TERMS} />
    </SettingGroup>
  );
}
