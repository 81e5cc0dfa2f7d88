import { describe, expect, it } from "vitest";
import type { OpsUser } from "./ops-stats-types";
import { DEFAULT_SORT, filterCounts, nextSort, PAGE_SIZE, pageOf, sortUsers, statusOf, tableView, type Sort } from "./user-table";

const user = (id: number, fields: Partial<OpsUser> = {}): OpsUser => ({
  id,
  username: `user${id}`,
  nickname: "",
  signUp: 0,
  realRarid: 0,
  activeDays: 0,
  importOnlyDays: 0,
  lastMemo: 0,
  lastUse: 0,
  platform: "",
  habitDays14: 0,
  silentDays: 0,
  modules: [],
  ...fields,
});

describe("status", () => {
  it.each([
    [0, "never"],
    [1, "once"],
    [2, "returned"],
    [30, "returned"],
  ] as const)("%d active days: %s", (activeDays, status) => expect(statusOf({ activeDays })).toBe(status));

  it("every chip counts the users it keeps", () => {
    const users = [user(1), user(2, { activeDays: 1 }), user(3, { activeDays: 4 }), user(4, { activeDays: 2 })];
    expect(filterCounts(users)).toEqual({ all: 4, never: 1, once: 1, returned: 2 });
    expect(filterCounts([])).toEqual({ all: 0, never: 0, once: 0, returned: 0 });
  });
});

describe("sorting", () => {
  const users = [
    user(3, { nickname: "bea", realRarid: 5, lastUse: 100, activeDays: 3 }),
    user(1, { username: "Zed", realRarid: 5, lastUse: 300 }),
    user(2, { nickname: "Amy", realRarid: 9, lastUse: 0, activeDays: 1 }),
  ];
  const ids = (sort: Sort) => sortUsers(users, sort).map((u) => u.id);

  it.each<[Sort, number[]]>([
    [DEFAULT_SORT, [1, 3, 2]],
    [{ key: "id", descending: false }, [1, 2, 3]],
    [{ key: "name", descending: false }, [2, 3, 1]],
    [{ key: "realRarid", descending: true }, [2, 1, 3]],
    [{ key: "realRarid", descending: false }, [1, 3, 2]],
    [{ key: "status", descending: true }, [3, 2, 1]],
  ])("%j gives %j (equal values by id)", (sort, expected) => expect(ids(sort)).toEqual(expected));

  it("leaves the given list as it was", () => {
    sortUsers(users, { key: "id", descending: false });
    expect(users.map((u) => u.id)).toEqual([3, 1, 2]);
  });

  it.each<[Sort, Parameters<typeof nextSort>[1], Sort]>([
    [DEFAULT_SORT, "lastUse", { key: "lastUse", descending: false }],
    [{ key: "lastUse", descending: false }, "lastUse", { key: "lastUse", descending: true }],
    [DEFAULT_SORT, "realRarid", { key: "realRarid", descending: true }],
    [DEFAULT_SORT, "name", { key: "name", descending: false }],
    [DEFAULT_SORT, "id", { key: "id", descending: false }],
  ])("from %j a click on %s gives %j", (current, key, next) => expect(nextSort(current, key)).toEqual(next));
});

describe("paging", () => {
  const many = Array.from({ length: 2 * PAGE_SIZE + 1 }, (_, i) => user(i + 1, { activeDays: (i + 1) % 2 }));

  it.each([
    [0, 0, PAGE_SIZE, 1],
    [2, 2, 1, 2 * PAGE_SIZE + 1],
    [7, 2, 1, 2 * PAGE_SIZE + 1],
    [-1, 0, PAGE_SIZE, 1],
  ])("page %d shows page %d with %d rows from id %d", (asked, shown, rows, firstId) => {
    const page = pageOf(many, asked);
    expect([page.page, page.rows.length, page.rows[0].id, page.pageCount]).toEqual([shown, rows, firstId, 3]);
  });

  it("an empty list is one empty page", () => expect(pageOf([], 3)).toEqual({ rows: [], page: 0, pageCount: 1 }));

  it("filters before sorting and paging", () => {
    const view = tableView(many, "once", { key: "id", descending: true }, 1);
    expect(view.pageCount).toBe(2);
    expect(view.rows.map((u) => u.id)).toEqual([1]);
  });
});
