// Day keys here are local calendar days: the zone is one with daylight-saving changes.
process.env.TZ = "America/New_York";

import { afterAll, describe, expect, it } from "vitest";
import type { TodoItem } from "../todo-items";
import { addDays } from "../dates";
import { formatShare, formatStatNumber } from "./format";
import { buildTodoStats, historyStartOf, readStatsRange } from "./model";
import { heatColumns } from "./heat";
import { niceAxisMax, type StatsRange } from "./trend";

afterAll(() => {
  delete process.env.TZ;
});

/** Ten in the morning of a local day. */
const at = (day: string) => {
  const [y, m, d] = day.split("-").map(Number);
  return new Date(y!, m! - 1, d!, 10);
};

let n = 0;
const task = (fields: Partial<TodoItem> = {}): TodoItem => ({
  text: `task ${n}`,
  checked: false,
  taskIndex: n++,
  memoName: "rarid/m",
  memoUid: "m",
  sourceContent: "",
  ...fields,
});
const doneOn = (day: string, fields: Partial<TodoItem> = {}) => task({ checked: true, done: day, ...fields });
/** `counts[i]` completions on the day i days before `today` (the last entry is today). */
const completions = (today: string, counts: number[]) =>
  counts.flatMap((count, i) => Array.from({ length: count }, () => doneOn(addDays(today, i - counts.length + 1))));

const stats = (items: TodoItem[], today: string, range: StatsRange = 30, lists: { uid: string; name: string }[] = [], truncated = false) =>
  buildTodoStats(items, lists, at(today), range, truncated);

describe("streaks and daily counts", () => {
  it.each([
    {
      name: "across a year's end",
      today: "2027-01-02",
      counts: [1, 1, 2, 0],
      current: 3,
      longest: 3,
      from: "2026-12-30",
      to: "2027-01-01",
    },
    {
      name: "across a month's end",
      today: "2026-03-02",
      counts: [1, 1, 1, 1],
      current: 4,
      longest: 4,
      from: "2026-02-27",
      to: "2026-03-02",
    },
    {
      name: "across the spring change",
      today: "2026-03-09",
      counts: [3, 1, 1, 1],
      current: 4,
      longest: 4,
      from: "2026-03-06",
      to: "2026-03-09",
    },
    {
      name: "across the autumn change",
      today: "2026-11-02",
      counts: [1, 1, 0, 1, 1],
      current: 2,
      longest: 2,
      from: "2026-10-29",
      to: "2026-10-30",
    },
    {
      name: "none today, each of 4 days before",
      today: "2026-06-10",
      counts: [1, 1, 1, 1, 0],
      current: 4,
      longest: 4,
      from: "2026-06-06",
      to: "2026-06-09",
    },
    {
      name: "none today nor yesterday",
      today: "2026-06-10",
      counts: [1, 1, 1, 1, 0, 0],
      current: 0,
      longest: 4,
      from: "2026-06-05",
      to: "2026-06-08",
    },
    { name: "nothing", today: "2026-06-10", counts: [0], current: 0, longest: 0, from: null, to: null },
  ])("$name", ({ today, counts, current, longest, from, to }) => {
    const model = stats(completions(today, counts), today);
    expect(model.heat.streak).toMatchObject({ current, longest, longestFrom: from, longestTo: to });
    expect(model.heat.days).toHaveLength(30);
    expect(model.heat.days.at(-1)!.key).toBe(today);
    expect(model.heat.days.slice(-counts.length).map((d) => d.count)).toEqual(counts);
    expect(model.heat.streak.activeDays).toBe(counts.filter((c) => c > 0).length);
  });

  it("keeps the earliest of equally long runs", () => {
    const model = stats(completions("2026-06-10", [1, 1, 0, 1, 1, 0]), "2026-06-10", 7);
    expect(model.heat.streak).toMatchObject({ longest: 2, longestFrom: "2026-06-05", longestTo: "2026-06-06" });
  });
});

describe("trend buckets", () => {
  it("groups 90 days into 13 weeks, the first of 6 days, the last ending today, over the autumn change", () => {
    const today = "2026-11-20";
    const model = stats([doneOn("2026-08-23"), doneOn("2026-08-28"), doneOn("2026-08-29"), doneOn("2026-11-01"), doneOn(today)], today, 90);
    const { buckets } = model.trend;
    expect(model.trend.granularity).toBe("week");
    expect(buckets).toHaveLength(13);
    expect(buckets[0]).toMatchObject({ fromKey: "2026-08-23", toKey: "2026-08-28", days: 6, count: 2 });
    expect(buckets[1]).toMatchObject({ fromKey: "2026-08-29", toKey: "2026-09-04", days: 7, count: 1 });
    expect(buckets.slice(1).every((b) => b.days === 7)).toBe(true);
    expect(buckets.at(-1)).toMatchObject({ toKey: today, isCurrent: true, count: 1 });
    expect(buckets.filter((b) => b.isCurrent)).toHaveLength(1);
    expect(buckets.reduce((sum, b) => sum + b.count, 0)).toBe(model.trend.total);
  });

  it("groups a year opened on a month's first day into 13 months, the last holding only today", () => {
    const today = "2026-12-01";
    const model = stats([doneOn("2025-12-02"), doneOn("2025-12-31"), doneOn("2026-03-08"), doneOn(today)], today, 365);
    const { buckets } = model.trend;
    expect(buckets).toHaveLength(13);
    expect(buckets[0]).toMatchObject({ fromKey: "2025-12-02", toKey: "2025-12-31", days: 30, count: 2 });
    expect(buckets[3]).toMatchObject({ fromKey: "2026-03-01", toKey: "2026-03-31", days: 31, count: 1 });
    expect(buckets.at(-1)).toMatchObject({ fromKey: today, toKey: today, days: 1, count: 1, isCurrent: true });
    expect(buckets.reduce((sum, b) => sum + b.days, 0)).toBe(365);
  });

  it("counts one day bucket per day for 7 and 30 days, and only completions in the range", () => {
    const today = "2026-03-10";
    const items = [doneOn("2026-03-03"), doneOn("2026-03-04"), doneOn("2026-03-11"), doneOn("2026-02-30"), task({ checked: true })];
    const week = stats(items, today, 7);
    expect(week.trend.buckets.map((b) => b.fromKey)).toEqual([
      "2026-03-04",
      "2026-03-05",
      "2026-03-06",
      "2026-03-07",
      "2026-03-08",
      "2026-03-09",
      today,
    ]);
    expect(week.trend.total).toBe(1);
    expect(week.trend.averagePerDay).toBeCloseTo(1 / 7);
    expect(stats(items, today, 30).trend.buckets).toHaveLength(30);
  });

  it("takes the latest of equally busy days, none when nothing was completed", () => {
    const today = "2026-06-10";
    expect(stats(completions(today, [2, 5, 5]), today).trend.busiest).toMatchObject({ key: today, count: 5 });
    expect(stats(completions(today, [5, 2, 0]), today).trend.busiest).toMatchObject({ key: "2026-06-08", count: 5 });
    expect(stats([], today).trend.busiest).toBeNull();
  });

  it.each([
    { name: "grows", previous: 4, now: 6, range: 7 as StatsRange, truncated: false, delta: { previous: 4, pct: 50 } },
    { name: "shrinks", previous: 3, now: 2, range: 7 as StatsRange, truncated: false, delta: { previous: 3, pct: -33 } },
    { name: "rounds halves upward", previous: 8, now: 9, range: 30 as StatsRange, truncated: false, delta: { previous: 8, pct: 13 } },
    { name: "had nothing before", previous: 0, now: 2, range: 7 as StatsRange, truncated: false, delta: { previous: 0, pct: null } },
    { name: "is a year", previous: 2, now: 2, range: 365 as StatsRange, truncated: false, delta: null },
    { name: "is truncated", previous: 2, now: 2, range: 7 as StatsRange, truncated: true, delta: null },
  ])("compares with the period before when it $name", ({ previous, now, range, truncated, delta }) => {
    const today = "2026-06-10";
    const before = Array.from({ length: previous }, (_, i) => doneOn(addDays(today, -range - (i % range))));
    const items = [...before, ...Array.from({ length: now }, () => doneOn(today)), doneOn(addDays(today, -2 * range))];
    const model = stats(items, today, range, [], truncated);
    expect(model.trend.delta).toEqual(delta);
    expect(model.truncated).toBe(truncated);
  });

  it.each([
    [0, 5],
    [5, 5],
    [6, 6],
    [7, 8],
    [12, 12],
    [13, 15],
    [30, 30],
    [31, 40],
    [80, 80],
    [81, 100],
    [200, 200],
    [201, 250],
  ])("sets the axis maximum for a largest bucket of %i to %i", (largest, max) => {
    expect(niceAxisMax(largest)).toBe(max);
  });
});

describe("snapshot, due days and aging", () => {
  const today = "2026-06-10";
  const items = [
    task({ due: "2026-06-09" }),
    task({ due: "2026-05-01", priority: "high" }),
    task({ due: "2026-06-10 09:00" }),
    task({ due: "2026-06-11" }),
    task({ due: "2026-06-31" }),
    doneOn(today, { due: "2026-06-09" }),
    doneOn(today, { due: today }),
    doneOn("2026-06-09", { due: "2026-06-09" }),
    task({ checked: true, due: "2026-06-08" }),
    task({ due: "2026-06-01", cancelled: "2026-06-02" }),
    task({ text: "", due: "2026-06-01" }),
  ];

  it("counts today's open, overdue and due tasks and the oldest overdue", () => {
    expect(stats(items, today).snapshot).toEqual({
      open: 5,
      highOpen: 1,
      overdue: 2,
      oldestOverdue: 40,
      dueToday: 1,
      dueTodayDone: 1,
      doneToday: 2,
      yesterdayDone: 1,
    });
    expect(stats([task({ due: "2026-06-11" })], today).snapshot.oldestOverdue).toBeNull();
  });

  it("rates due days: late when completed after, overdue open before today, due today and open not counted", () => {
    expect(stats(items, today).due).toEqual({ onTime: 2, late: 1, overdueOpen: 1, total: 4, rate: 0.5 });
    expect(stats(items, today, 90).due).toMatchObject({ overdueOpen: 2, total: 5 });
    expect(stats([], today).due.rate).toBeNull();
  });

  it("sorts the open overdue tasks by age", () => {
    const ages = [1, 3, 4, 7, 8, 30, 31, 400];
    const aging = stats(
      ages.map((age) => task({ due: addDays(today, -age) })),
      today,
    ).aging;
    expect(aging).toEqual({ counts: [2, 2, 2, 2], total: 8, oldestDays: 400 });
    expect(stats([], today).aging).toEqual({ counts: [0, 0, 0, 0], total: 0, oldestDays: null });
  });
});

describe("lists, priorities and weekdays", () => {
  const today = "2026-06-10";

  it("shows five lists, then the others together, then no list", () => {
    const lists = ["a", "b", "c", "d", "e", "f", "g"].map((uid) => ({ uid, name: uid.toUpperCase() }));
    const counts = { a: 1, b: 7, c: 3, d: 3, e: 5, f: 2, g: 1 };
    const items = [
      ...Object.entries(counts).flatMap(([uid, count]) => Array.from({ length: count }, () => doneOn(today, { listUid: uid }))),
      doneOn(today),
      doneOn(today, { listUid: "gone" }),
    ];
    const model = stats(items, today, 7, lists);
    expect(model.lists).toEqual([
      { key: "b", name: "B", count: 7 },
      { key: "e", name: "E", count: 5 },
      { key: "c", name: "C", count: 3 },
      { key: "d", name: "D", count: 3 },
      { key: "f", name: "F", count: 2 },
      { key: "__other__", count: 2 },
      { key: "none", count: 2 },
    ]);
    expect(model.heat.days.at(-1)!.topLists).toEqual([
      { key: "b", name: "B", count: 7 },
      { key: "e", name: "E", count: 5 },
    ]);
  });

  it("counts all five priorities in order", () => {
    const items = [
      doneOn(today, { priority: "high" }),
      doneOn(today, { priority: "high" }),
      doneOn(today, { priority: "lowest" }),
      doneOn(today),
    ];
    expect(stats(items, today).priorities).toEqual([
      { key: "high", count: 2 },
      { key: "medium", count: 0 },
      { key: "low", count: 0 },
      { key: "lowest", count: 1 },
      { key: "none", count: 1 },
    ]);
  });

  it("averages each weekday over its occurrences in the range", () => {
    // 2026-06-10 is a Wednesday; the 30 days start on Tuesday 2026-05-12, so Tuesdays and Wednesdays come 5 times.
    const items = [
      doneOn("2026-06-10"),
      doneOn("2026-06-03"),
      doneOn("2026-05-13"),
      doneOn("2026-06-06"),
      doneOn("2026-06-06"),
      doneOn("2026-06-06"),
    ];
    const rhythm = stats(items, today).weekday;
    expect(rhythm.weekdays.map((w) => w.occurrences)).toEqual([4, 5, 5, 4, 4, 4, 4]);
    expect(rhythm.weekdays[2]).toEqual({ occurrences: 5, sum: 3, average: 0.6 });
    expect(rhythm.topIndex).toBe(5);
    expect(rhythm.workAvg).toBeCloseTo(3 / 22);
    expect(rhythm.weekendAvg).toBeCloseTo(3 / 8);
    expect(stats([], today).weekday.topIndex).toBe(0);
  });
});

describe("range, history and heat columns", () => {
  it.each([
    ["14", 30],
    ["365", 365],
    ["7", 7],
    ["90", 90],
    [null, 30],
    ["30.0", 30],
    ["", 30],
  ] as const)("reads range %s as %i", (text, range) => {
    expect(readStatsRange(text)).toBe(range);
  });

  it("asks for twice the range of history, a year only for itself", () => {
    const now = at("2026-03-10");
    expect(historyStartOf(now, 7)).toEqual(new Date(2026, 2, 10 - 13));
    expect(historyStartOf(now, 365)).toEqual(new Date(2025, 2, 11));
  });

  it("lays the long heatmap out in week columns from the Monday before the range start", () => {
    // 90 days to Friday 2026-06-12 start on Sunday 2026-03-15; the Monday before is 2026-03-09.
    const columns = heatColumns("2026-03-15", "2026-06-12");
    expect(columns).toHaveLength(14);
    expect(columns[0]!.cells).toEqual([null, null, null, null, null, null, "2026-03-15"]);
    expect(columns[0]!.monthDay).toBe("2026-03-15");
    expect(columns.at(-1)!.cells).toEqual(["2026-06-08", "2026-06-09", "2026-06-10", "2026-06-11", "2026-06-12", null, null]);
    expect(columns.filter((c) => c.monthDay).map((c) => c.monthDay)).toEqual(["2026-03-15", "2026-04-01", "2026-05-01", "2026-06-01"]);
    expect(heatColumns(addDays("2026-06-12", -364), "2026-06-12").length).toBeLessThanOrEqual(53);
  });
});

describe("number texts", () => {
  it.each([
    [3, "3"],
    [0, "0"],
    [2.5, "2.5"],
    [0.3333, "0.3"],
    [7.5, "7.5"],
    [1.96, "2.0"],
  ])("formatStatNumber(%s) is %s", (value, text) => {
    expect(formatStatNumber(value)).toBe(text);
  });

  it.each([
    [0, 0, "0%"],
    [1, 0, "0%"],
    [0, 5, "0%"],
    [1, 200, "<1%"],
    [1, 100, "1%"],
    [1, 8, "13%"],
    [1, 3, "33%"],
    [5, 5, "100%"],
  ])("formatShare(%i, %i) is %s", (part, total, text) => {
    expect(formatShare(part, total)).toBe(text);
  });
});
