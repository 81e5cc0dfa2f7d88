import { describe, expect, it } from "vitest";
import { buildTagTree, directChildCount, mergeTargets, movedTag, normalizeTagPath, pinnedNodes, sortedTags, splitPinned } from "./tag-tree";
import { readFilters, withFilters } from "../notes";

describe("tag tree", () => {
  it("creates missing prefixes, taking their branch counts", () => {
    expect(buildTagTree({ "a/b": 2 }, { a: 2, "a/b": 2 })).toEqual([
      { key: "a", text: "a", amount: 2, children: [{ key: "b", text: "a/b", amount: 2, children: [] }] },
    ]);
  });

  it("orders children by amount, then key, at every level; a prefix without counts has 0", () => {
    const tree = buildTagTree({ "x/b": 1, "x/a": 1, "x/c": 5, y: 9 }, {});
    expect(tree.map((n) => [n.text, n.amount])).toEqual([
      ["y", 9],
      ["x", 0],
    ]);
    expect(tree[1].children.map((n) => n.key)).toEqual(["c", "a", "b"]);
  });

  it("finds pinned tags anywhere, shows their full path, skips those gone", () => {
    const tree = buildTagTree({ "a/b": 1, c: 2 }, {});
    expect(pinnedNodes(tree, ["a/b", "gone", "c"]).map((n) => [n.displayText, n.amount])).toEqual([
      ["a/b", 1],
      ["c", 2],
    ]);
  });
});

describe("tag list order and paths", () => {
  it("sorts by name, then count descending with ties in name order; pins first", () => {
    const tags = sortedTags({ b: 1, a: 1, c: 3 });
    expect(tags).toEqual(["c", "a", "b"]);
    expect(splitPinned(tags, ["b", "zz"])).toEqual({ pinned: ["b"], rest: ["c", "a"] });
  });

  it.each([
    [" a / b /c ", "a/b/c"],
    ["/", ""],
    ["  ", ""],
    ["a//b", "a/b"],
  ])("normalises %j to %j", (typed, want) => {
    expect(normalizeTagPath(typed)).toBe(want);
  });

  it("moves a path prefix only at a segment boundary", () => {
    expect([movedTag("a", "a", "c"), movedTag("a/b", "a", "c"), movedTag("ab", "a", "c")]).toEqual(["c", "c/b", "ab"]);
  });

  it("excludes the tag and its descendants from the merge targets; counts direct children", () => {
    const tags = ["a", "a/b", "a/b/c", "ab", "z"];
    expect(mergeTargets(tags, "a")).toEqual(["ab", "z"]);
    expect(directChildCount([...tags, "a/d/e"], "a")).toBe(2);
  });
});

describe("memo filters in the address", () => {
  it("replaces the filter parameter and keeps the others; no filters remove it", () => {
    const params = withFilters(new URLSearchParams("memo=1"), [
      { factor: "tagSearch", value: "a,b:c" },
      { factor: "pinned", value: "true" },
    ]);
    expect(readFilters(params)).toEqual([
      { factor: "tagSearch", value: "a,b:c" },
      { factor: "pinned", value: "true" },
    ]);
    expect(params.get("memo")).toBe("1");
    expect(withFilters(params, []).has("filter")).toBe(false);
  });
});
