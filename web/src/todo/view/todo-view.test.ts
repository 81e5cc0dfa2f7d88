// Grouping, ordering, quick filters, the views of both layouts and the calendar's cells and marks.
import { describe, expect, it } from "vitest";
import type { TodoItem } from "../todo-items";
import { calendarDayStats, monthCells, monthOffset, offsetMonth, weekCells } from "./calendar-model";
import { matchesQuickFilter, quickFilterCount } from "./quick-filters";
import {
  byClosedDateDesc,
  groupTasks,
  priorityRank,
  sortByPriorityThenDate,
  sortBySortDate,
  taskGroupOf,
  taskSortDate,
} from "./task-groups";
import { applySort, buildTodoView } from "./todo-view";
import { focusDay } from "../page/TodoCalendarStrip";

const NOW = new Date(2026, 2, 10); // 2026-03-10
let n = 0;
const task = (fields: Partial<TodoItem> = {}): TodoItem => ({
  text: `t${++n}`,
  checked: false,
  taskIndex: n,
  memoName: "rarid/m",
  memoUid: "m",
  sourceContent: "",
  ...fields,
});
const texts = (items: readonly TodoItem[]) => items.map((i) => i.text);

describe("groups and sort keys", () => {
  it.each([
    ["past planned, due next week", { scheduled: "2026-03-09", due: "2026-03-17" }, "today"],
    ["due yesterday, planned today", { due: "2026-03-09", scheduled: "2026-03-10" }, "overdue"],
    ["start tomorrow, due today", { start: "2026-03-11", due: "2026-03-10" }, "today"],
    ["only a start last week", { start: "2026-03-03" }, "someday"],
    ["only a start tomorrow", { start: "2026-03-11" }, "notStarted"],
    ["due today with a time", { due: "2026-03-10 09:00" }, "today"],
    ["planned next week", { scheduled: "2026-03-17" }, "upcoming"],
    ["no dates", {}, "someday"],
  ])("%s → %s", (_, fields, group) => expect(taskGroupOf(task(fields), NOW)).toBe(group));

  it.each([
    [{ due: "2026-03-12", scheduled: "2026-03-11" }, "2026-03-11"],
    [{ due: "2026-03-11", scheduled: "2026-03-11 10:00" }, "2026-03-11"],
    [{ scheduled: "2026-03-12" }, "2026-03-12"],
    [{ start: "2026-03-01" }, "2026-03-01"],
    [{}, ""],
  ])("sort date of %o is %s", (fields, date) => expect(taskSortDate(fields)).toBe(date));

  it("ranks priorities high, medium, none, low, lowest", () => {
    expect([priorityRank("high"), priorityRank("medium"), priorityRank(undefined), priorityRank("low"), priorityRank("lowest")]).toEqual([
      0, 1, 2, 3, 4,
    ]);
  });

  it("sorts stably: overdue by date alone, today by priority first, ties in collection order", () => {
    const lowOld = task({ text: "low old", priority: "low", due: "2026-03-07" });
    const highYesterday = task({ text: "high yesterday", priority: "high", due: "2026-03-09" });
    expect(texts(sortBySortDate([highYesterday, lowOld]))).toEqual(["low old", "high yesterday"]);
    expect(texts(sortByPriorityThenDate([lowOld, highYesterday]))).toEqual(["high yesterday", "low old"]);
    const a = task({ text: "a" });
    const b = task({ text: "b" });
    expect(texts(sortByPriorityThenDate([a, b]))).toEqual(["a", "b"]);
    expect(texts(sortBySortDate([b, a]))).toEqual(["b", "a"]);
  });

  it("orders closed tasks by their closing date, dropped before done, latest first", () => {
    const items = [
      task({ text: "done 1st", done: "2026-03-01" }),
      task({ text: "dropped 5th", cancelled: "2026-03-05", done: "2026-03-02" }),
      task({ text: "none" }),
    ];
    expect(texts([...items].sort(byClosedDateDesc))).toEqual(["dropped 5th", "done 1st", "none"]);
  });

  it("buckets leave out tasks without text and keep only today's completions", () => {
    const buckets = groupTasks(
      [
        task({ text: "" }),
        task({ due: "2026-03-10" }),
        task({ checked: true, done: "2026-03-10", due: "2026-03-10" }),
        task({ checked: true, done: "2026-03-07" }),
      ],
      NOW,
    );
    expect(buckets.map((b) => [b.key, b.items.length, b.doneItems.length])).toEqual([["today", 1, 1]]);
  });
});

describe("quick filters", () => {
  it.each([
    ["today", { due: "2026-03-08" }, true],
    ["today", { scheduled: "2026-03-01" }, true],
    ["today", { due: "2026-03-11" }, false],
    ["tomorrow", { start: "2026-03-11" }, false],
    ["tomorrow", { start: "2026-03-11", scheduled: "2026-03-11" }, true],
    ["next7", { due: "2026-03-09", scheduled: "2026-03-11" }, false],
    ["next7", { due: "2026-03-16" }, true],
    ["next7", { due: "2026-03-17" }, false],
    ["today", { due: "2026-03-10", checked: true }, false],
    ["today", { due: "2026-03-10", text: "" }, false],
  ] as const)("%s with %o: %s", (quick, fields, expected) => expect(matchesQuickFilter(task(fields), quick, NOW)).toBe(expected));

  it("counts matches and splits the today view into overdue and today", () => {
    const items = [task({ due: "2026-03-01" }), task({ scheduled: "2026-03-10" }), task({ due: "2026-03-12" })];
    expect(quickFilterCount(items, "today", NOW)).toBe(2);
    const v = buildTodoView("all", items, NOW, "wide", null, "today");
    expect(v.groups.map((g) => [g.key, g.count])).toEqual([
      ["overdue", 1],
      ["today", 1],
    ]);
    expect(v.doneTail).toBeNull();
  });
});

describe("views", () => {
  const closedOn = (day: number, fields: Partial<TodoItem> = {}) =>
    task({ checked: true, done: `2026-03-${String(day).padStart(2, "0")}`, ...fields });

  it("wide: four groups in order, done tail of six with the total", () => {
    const items = [
      task({ text: "someday" }),
      task({ text: "late", due: "2026-03-01" }),
      task({ text: "soon", due: "2026-03-20" }),
      task({ text: "now", scheduled: "2026-03-10" }),
      task({ text: "later", start: "2026-04-01" }),
      ...[1, 2, 3, 4, 5, 6, 7].map((d) => closedOn(d)),
    ];
    const v = buildTodoView("all", items, NOW, "wide", null, null);
    expect(v.groups.map((g) => [g.key, texts(g.items)])).toEqual([
      ["overdue", ["late"]],
      ["today", ["now"]],
      ["upcoming", ["soon"]],
      ["todo", ["someday", "later"]],
    ]);
    expect([v.doneTail!.items.length, v.doneTail!.total, v.doneTail!.hasMore, v.doneTail!.items[0]!.done]).toEqual([
      6,
      7,
      true,
      "2026-03-07",
    ]);
  });

  it("narrow: today's completions under their group, older ones in the tail, dropped today nowhere", () => {
    const items = [
      task({ text: "open", due: "2026-03-10" }),
      closedOn(10, { text: "done today", due: "2026-03-10" }),
      closedOn(7, { text: "done 3 days ago" }),
      task({ text: "dropped today", checked: true, cancelled: "2026-03-10" }),
      closedOn(1, { text: "done long ago" }),
    ];
    const v = buildTodoView("all", items, NOW, "narrow", null, null);
    expect(v.groups.map((g) => [g.key, texts(g.items), texts(g.doneItems), g.collapsible])).toEqual([
      ["today", ["open"], ["done today"], true],
    ]);
    expect(texts(v.doneTail!.items)).toEqual(["done 3 days ago"]);
    const wide = buildTodoView("all", items, NOW, "wide", null, null);
    expect(texts(wide.doneTail!.items)).toContain("dropped today");
  });

  it("a selected day: wide counts due and planned only; narrow adds starts and the day's closed tasks", () => {
    const items = [
      task({ text: "due", due: "2026-03-12" }),
      task({ text: "start", start: "2026-03-12" }),
      closedOn(12, { text: "closed" }),
    ];
    expect(texts(buildTodoView("day", items, NOW, "wide", "2026-03-12", null).groups[0]!.items)).toEqual(["due"]);
    const narrow = buildTodoView("day", items, NOW, "narrow", "2026-03-12", null).groups[0]!;
    expect([texts(narrow.items), texts(narrow.doneItems), narrow.count, narrow.titleDate]).toEqual([
      ["due", "start"],
      ["closed"],
      3,
      "2026-03-12",
    ]);
  });

  it("sort choices: undated first by default, last by date; by title merges the groups into one headless list", () => {
    const items = [
      task({ text: "b", due: "2026-03-01" }),
      task({ text: "a", due: "2026-03-10" }),
      task({ text: "undated" }),
      task({ text: "dated", due: "2026-03-20" }),
    ];
    const one = buildTodoView("all", items.slice(2), NOW, "wide", null, null);
    expect(texts(one.groups.flatMap((g) => g.items))).toEqual(["dated", "undated"]);
    const todo = { ...one, groups: [{ ...one.groups[0]!, items: sortByPriorityThenDate(items.slice(2)) }] };
    expect(texts(todo.groups[0]!.items)).toEqual(["undated", "dated"]);
    expect(texts(applySort(todo, "date").groups[0]!.items)).toEqual(["dated", "undated"]);
    const merged = applySort(buildTodoView("all", items.slice(0, 2), NOW, "wide", null, null), "title");
    expect(merged.groups.map((g) => [g.titleKey, texts(g.items)])).toEqual([[null, ["a", "b"]]]);
  });
});

describe("calendar", () => {
  it.each([
    ["2026-12-31", ["2026-12-27", "2027-01-02"]],
    ["2027-01-01", ["2026-12-27", "2027-01-02"]],
    ["2026-03-01", ["2026-03-01", "2026-03-07"]],
  ])("the week of %s runs from %s", (day, [first, last]) => {
    const week = weekCells(day);
    expect([week[0]!.date, week[6]!.date]).toEqual([first, last]);
  });

  it("month grids are whole weeks; offsets step across year ends", () => {
    const dec = monthCells(2026, 12);
    expect([dec[0]!.date, dec.at(-1)!.date, dec.length % 7, dec.at(-1)!.outside]).toEqual(["2026-11-29", "2027-01-02", 0, true]);
    const feb = monthCells(2026, 2);
    expect([feb[0]!.date, feb.length]).toEqual(["2026-02-01", 28]);
    const december = new Date(2026, 11, 15);
    expect(monthOffset("2027-01-03", december)).toBe(1);
    expect(offsetMonth(1, december)).toEqual({ year: 2027, month: 1 });
    expect(offsetMonth(-12, december)).toEqual({ year: 2025, month: 12 });
    expect(focusDay(1, "2026-12-20", december)).toBe("2027-01-01");
    expect(focusDay(0, "2026-11-02", december)).toBe("2026-12-15");
    expect(focusDay(0, "2026-12-20", december)).toBe("2026-12-20");
  });

  it("marks: an overdue open task, a completion ring, nothing for a dropped task, and tasks without text count", () => {
    const stats = calendarDayStats(
      [
        task({ text: "", due: "2026-03-05" }),
        task({ checked: true, done: "2026-03-08", due: "2026-03-06" }),
        task({ checked: true, cancelled: "2026-03-09", due: "2026-03-09" }),
        task({ due: "2026-03-12", scheduled: "2026-03-12" }),
      ],
      NOW,
    );
    expect(Object.fromEntries(stats)).toEqual({
      "2026-03-05": { count: 1, done: 0, overdue: true },
      "2026-03-06": { count: 0, done: 1, overdue: false },
      "2026-03-08": { count: 0, done: 1, overdue: false },
      "2026-03-12": { count: 1, done: 0, overdue: false },
    });
  });
});
