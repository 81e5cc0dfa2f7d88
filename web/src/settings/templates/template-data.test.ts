import { describe, expect, it } from "vitest";
import { hiddenAfter, reorderUpdates, type UserTemplate } from "./template-data";

const list: UserTemplate[] = ["a", "b", "c", "d"].map((n, i) => ({
  name: `users/1/templates/${n}`,
  title: n,
  content: "",
  order: i + 1,
  aiSpec: "",
}));

describe("reorder", () => {
  it("moving the first below the third updates the three rows whose position changed, not the fourth", () => {
    const { moved, updates } = reorderUpdates(list, 0, 2);
    expect(moved.map((t) => t.title)).toEqual(["b", "c", "a", "d"]);
    expect(updates.map((t) => [t.title, t.order])).toEqual([
      ["b", 1],
      ["c", 2],
      ["a", 3],
    ]);
  });
  it("renumbers stored orders that have gaps", () => {
    const gappy = list.map((t, i) => ({ ...t, order: (i + 1) * 10 }));
    expect(reorderUpdates(gappy, 3, 3).updates).toHaveLength(4);
  });
  it("a drop in place changes nothing", () => expect(reorderUpdates(list, 1, 1).updates).toEqual([]));
});

it("hidden built-ins are sent as the full list in the built-in order", () => {
  expect(hiddenAfter(["reading"], "aar", false)).toEqual(["aar", "reading"]);
  expect(hiddenAfter(["aar", "reading"], "aar", true)).toEqual(["reading"]);
});
