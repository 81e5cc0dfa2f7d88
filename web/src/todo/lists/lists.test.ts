// The filter's text form, its evaluation, the search, and the fallbacks of list icons and colours.
import { describe, expect, it } from "vitest";
import { tasksOfMemo, type TodoItem } from "../todo-items";
import { countOpenInList, countOpenMatching, matchesSearch, matchesTodoFilter } from "./filter-match";
import { defaultListColor, listColorOf, listColorVar, listIconOf, smartListIconOf } from "./list-style";
import { emptyTodoFilter, formatTodoFilter, isTodoFilterActive, parseTodoFilter, sameTodoFilter, type TodoFilter } from "./todo-filter";

describe("filter text form", () => {
  it.each([
    ["?filter=priority:high|urgent", { priorities: ["high"], unknown: ["priority:urgent"] }, "?filter=priority:high,priority:urgent"],
    ["?filter=tag:%23work|work", { tags: ["work"] }, "?filter=tag:work"],
    ["?filter=tag:#", { unknown: ["tag:#"] }, "?filter=tag:#"],
    ["filter=foo,:x,,list:a%2Fb|a%2Fb", { lists: ["a/b"], unknown: ["foo", ":x"] }, "?filter=list:a%2Fb,foo,:x"],
    [
      "?q=weekly+report&filter=status:overdue|today",
      { q: "weekly report", statuses: ["overdue", "today"] },
      "?q=weekly%20report&filter=status:overdue|today",
    ],
    ["?q=50%25", { q: "50%" }, "?q=50%25"],
    ["?filter=source:rarid/u1| u2 ||", { sources: ["rarid/u1", "u2"] }, "?filter=source:rarid/u1|u2"],
    ["?filter=list:a%252Fb|%25zz", { lists: ["a/b", "%zz"] }, "?filter=list:a%2Fb|%25zz"],
    ["", {}, ""],
  ])("%s", (text, parts, written) => {
    const filter = parseTodoFilter(text);
    expect(filter).toEqual({ ...emptyTodoFilter(), ...parts });
    expect(formatTodoFilter(filter)).toBe(written);
    expect(formatTodoFilter(parseTodoFilter(written))).toBe(written);
  });

  it("only unknown terms leave the filter inactive; a smart list matches by its text read again", () => {
    expect(isTodoFilterActive(parseTodoFilter("?filter=foo,bar:baz"))).toBe(false);
    expect(isTodoFilterActive(parseTodoFilter("?q=%20"))).toBe(false);
    expect(isTodoFilterActive(parseTodoFilter("?filter=status:done"))).toBe(true);
    expect(sameTodoFilter({ filter: "filter=tag:%23work,priority:high|high" }, parseTodoFilter("?filter=priority:high,tag:work"))).toBe(
      true,
    );
  });
});

const NOW = new Date(2026, 2, 12);
const memoItems = (content: string, name = "rarid/u1", listUid?: string): TodoItem[] =>
  tasksOfMemo({ name, content }).map((item) => (listUid ? { ...item, listUid } : item));
const transient = (fields: Partial<TodoItem>): TodoItem => ({
  text: "transient",
  checked: false,
  taskIndex: -1,
  memoName: "",
  memoUid: "",
  sourceContent: "",
  transientId: "t1",
  ...fields,
});
const filter = (parts: Partial<TodoFilter>): TodoFilter => ({ ...emptyTodoFilter(), ...parts });

describe("matchesTodoFilter", () => {
  const items = memoItems(
    [
      "Quarterly planning notes #work",
      "",
      "- [ ] call Ann ⏫ 📅 2026-03-10",
      "- [ ] book rooms",
      "- [x] send report ✅ 2026-03-11",
      "- [x] old idea ❌ 2026-03-01",
      "- [ ] plan today ⏳ 2026-03-12",
    ].join("\n"),
    "rarid/u1",
    "L1",
  );
  const [call, book, sent, dropped, today] = items as [TodoItem, TodoItem, TodoItem, TodoItem, TodoItem];
  const plumber = transient({ text: "plumber", listUid: "L2" });

  it.each([
    ["priority none", filter({ priorities: ["none"] }), [book, sent, dropped, today, plumber]],
    ["status done: completed and cancelled", filter({ statuses: ["done"] }), [sent, dropped]],
    ["status today never a checked task", filter({ statuses: ["today"] }), [today]],
    ["status overdue", filter({ statuses: ["overdue"] }), [call]],
    ["a tag never matches a transient task", filter({ tags: ["work"] }), [call, book, sent, dropped, today]],
    ["a list matches a transient task by its own list", filter({ lists: ["L2"] }), [plumber]],
    ["keyword in the memo title (first line cut to 24)", filter({ q: "PLANNING" }), [call, book, sent, dropped, today]],
    ["keyword beyond 24 characters of the title", filter({ q: "notes" }), []],
    ["source by memo uid", filter({ sources: ["u1"] }), [call, book, sent, dropped, today]],
  ])("%s", (_name, f, want) => {
    expect([...items, plumber].filter((item) => matchesTodoFilter(item, f, NOW))).toEqual(want);
  });

  it("counts open tasks with text over the whole collection", () => {
    expect(countOpenInList([...items, plumber])).toBe(4);
    expect(countOpenInList([...items, plumber], "L1")).toBe(3);
    expect(countOpenMatching([...items, plumber], filter({ priorities: ["high"] }), NOW)).toBe(1);
  });
});

describe("matchesSearch", () => {
  const [task] = memoItems(
    ["Trip #travel #family", "", "- [ ] pack bags", "  - [ ] buy adapter", "  > remember the passport"].join("\n"),
    "rarid/trip",
  ) as [TodoItem];
  it.each([
    ["", true],
    ["  PACK ", true],
    ["adapter", true],
    ["passport", true],
    ["family", true],
    ["trip", true],
    ["sunscreen", false],
  ])("%j", (query, want) => {
    expect(matchesSearch(task, query)).toBe(want);
  });
  it("finds a transient task by its description", () => {
    expect(matchesSearch(transient({ description: "ring before noon" }), "noon")).toBe(true);
  });
});

describe("list icons and colours", () => {
  it("fall back to the folder, the funnel and cinnabar", () => {
    expect([listIconOf("rocket"), listIconOf("heart"), smartListIconOf("nope"), smartListIconOf("sparkles")]).toEqual([
      "folder",
      "heart",
      "funnel",
      "sparkles",
    ]);
    expect([listColorOf("chartreuse"), listColorVar(undefined), listColorVar("teal")]).toEqual([
      "cinnabar",
      "var(--list-cinnabar)",
      "var(--list-teal)",
    ]);
    expect([defaultListColor("paper-dark"), defaultListColor("forest-moss"), defaultListColor("neon"), defaultListColor(null)]).toEqual([
      "clay",
      "mint",
      "cinnabar",
      "cinnabar",
    ]);
  });
});
