// What the user table shows: each user's status, the filter chips with their counts, the order
// chosen by a column header and the page of 50 rows.
import type { OpsUser } from "./ops-stats-types";

export const PAGE_SIZE = 50;

export type UserStatus = "never" | "once" | "returned";

/** "Never used" without an active day, "Tried once" with one, "Returned" with two or more. */
export function statusOf(user: Pick<OpsUser, "activeDays">): UserStatus {
  if (user.activeDays === 0) return "never";
  return user.activeDays === 1 ? "once" : "returned";
}

export type UserFilter = "all" | UserStatus;
export const FILTERS: readonly UserFilter[] = ["all", "never", "once", "returned"];

export function matchesFilter(user: OpsUser, filter: UserFilter): boolean {
  return filter === "all" || statusOf(user) === filter;
}

/** Every chip with the number of users it keeps. */
export function filterCounts(users: readonly OpsUser[]): Record<UserFilter, number> {
  const counts: Record<UserFilter, number> = { all: users.length, never: 0, once: 0, returned: 0 };
  for (const user of users) counts[statusOf(user)]++;
  return counts;
}

export type SortKey =
  "id" | "name" | "signUp" | "realRarid" | "activeDays" | "lastMemo" | "lastUse" | "platform" | "habitDays14" | "silentDays" | "status";
export interface Sort {
  key: SortKey;
  descending: boolean;
}

export const DEFAULT_SORT: Sort = { key: "lastUse", descending: true };

/** The nickname, or the user name when there is none. */
export const displayName = (user: OpsUser) => user.nickname || user.username;

const STATUS_RANK: Record<UserStatus, number> = { never: 0, once: 1, returned: 2 };
const TEXT_KEYS: ReadonlySet<SortKey> = new Set(["id", "name", "platform"]);

function sortValue(user: OpsUser, key: SortKey): number | string {
  if (key === "name") return displayName(user).toLocaleLowerCase();
  if (key === "status") return STATUS_RANK[statusOf(user)];
  return user[key];
}

/** A header click: the same column turns its order round; another starts ascending for ids and texts, descending for figures and times. */
export function nextSort(current: Sort, key: SortKey): Sort {
  if (current.key === key) return { key, descending: !current.descending };
  return { key, descending: !TEXT_KEYS.has(key) };
}

/** A sorted copy; equal values keep the order of their ids. */
export function sortUsers(users: readonly OpsUser[], { key, descending }: Sort): OpsUser[] {
  const sign = descending ? -1 : 1;
  return [...users].sort((a, b) => {
    const x = sortValue(a, key);
    const y = sortValue(b, key);
    const order = typeof x === "string" && typeof y === "string" ? x.localeCompare(y) : Number(x) - Number(y);
    return sign * order || a.id - b.id;
  });
}

export interface UserPage {
  rows: OpsUser[];
  /** the page shown, 0-based, held inside the pages that exist */
  page: number;
  pageCount: number;
}

export function pageOf(users: readonly OpsUser[], page: number): UserPage {
  const pageCount = Math.max(1, Math.ceil(users.length / PAGE_SIZE));
  const shown = Math.min(Math.max(0, page), pageCount - 1);
  return { rows: users.slice(shown * PAGE_SIZE, (shown + 1) * PAGE_SIZE), page: shown, pageCount };
}

/** The rows of one page after filtering and sorting. */
export function tableView(users: readonly OpsUser[], filter: UserFilter, sort: Sort, page: number): UserPage {
  return pageOf(
    sortUsers(
      users.filter((u) => matchesFilter(u, filter)),
      sort,
    ),
    page,
  );
}
