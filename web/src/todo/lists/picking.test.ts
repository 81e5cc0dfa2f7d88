// Picking lists and smart lists, the highlight and the title.
import { describe, expect, it } from "vitest";
import type { TodoList, TodoSmartList } from "../../frame/service/api";
import { activeSmartList, filterForList, filterForSmartList, filterTitle, offersClearFilters } from "./picking";
import { emptyTodoFilter, formatTodoFilter, parseTodoFilter } from "./todo-filter";
import { todoAddressSearch } from "./use-todo-address";

const lists = [
  { uid: "L1", name: "Work" },
  { uid: "L2", name: "Home" },
] as TodoList[];
const smart = [{ uid: "S1", name: "Urgent", filter: "?filter=priority:high" }] as TodoSmartList[];
const text = (f: ReturnType<typeof parseTodoFilter>) => formatTodoFilter(f);

describe("picking", () => {
  it.each([
    ["a list from nothing", "", "L1", "?filter=list:L1"],
    ["the active list again clears", "?filter=list:L1", "L1", ""],
    ["another list replaces", "?filter=list:L1", "L2", "?filter=list:L2"],
    ["a list while more is set keeps only the list", "?q=x&filter=list:L1", "L1", "?filter=list:L1"],
    ["All lists", "?filter=list:L1,tag:a", null, ""],
  ])("%s", (_name, current, uid, want) => {
    expect(text(filterForList(parseTodoFilter(current), uid))).toBe(want);
  });

  it("a smart list applies, and again clears it only while no quick filter is on", () => {
    const high = parseTodoFilter("?filter=priority:high");
    expect(text(filterForSmartList(emptyTodoFilter(), false, smart[0]!))).toBe("?filter=priority:high");
    expect(text(filterForSmartList(high, false, smart[0]!))).toBe("");
    expect(text(filterForSmartList(high, true, smart[0]!))).toBe("?filter=priority:high");
    expect(activeSmartList(smart, high, false)?.uid).toBe("S1");
    expect(activeSmartList(smart, high, true)).toBeUndefined();
  });

  it.each([
    ["?filter=priority:high", false, "Urgent"],
    ["?filter=priority:high", true, undefined],
    ["?filter=list:L2", false, "Home"],
    ["?filter=tag:work", false, "#work"],
    ["?filter=tag:a|b", false, undefined],
  ])("title of %s (quick %s)", (filter, quick, want) => {
    expect(filterTitle(parseTodoFilter(filter), quick, lists, smart)).toBe(want);
  });

  it.each([
    ["", false],
    ["?filter=list:L1", false],
    ["?filter=list:L1|L2", true],
    ["?filter=list:L1,status:today", true],
    ["?filter=foo", false],
    ["?q=plan", true],
  ])("Clear filters for %j: %s", (filter, want) => {
    expect(offersClearFilters(parseTodoFilter(filter))).toBe(want);
  });
});

describe("the page address", () => {
  it.each([
    ["?tab=x&q=old&day=2026-03-01", "?filter=list:a%2Fb|L2,priority:high", null, "?tab=x&filter=list%3Aa%2Fb%7CL2%2Cpriority%3Ahigh"],
    ["?filter=tag:a", "", "2026-03-12", "?day=2026-03-12"],
    ["?q=x", "", null, ""],
  ])("%s with %j and day %s", (search, filter, day, want) => {
    const written = todoAddressSearch(search, parseTodoFilter(filter), day);
    expect(written).toBe(want);
    expect(formatTodoFilter(parseTodoFilter(written))).toBe(formatTodoFilter(parseTodoFilter(filter)));
  });
});
