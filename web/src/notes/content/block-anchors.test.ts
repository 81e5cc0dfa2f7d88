import { describe, expect, test } from "vitest";
import { blockTextForAnchor, ensureBlockAnchor, lineAnchor, linePreview, lineWithoutAnchor, listAnchors } from "./block-anchors";

describe("block anchors", () => {
  test.each([
    ["text ^abc", "abc"],
    ["^a-1  ", "a-1"],
    ["text\t^x", "x"],
    ["text^abc", undefined],
    ["text ^-abc", undefined],
    ["text ^", undefined],
    ["text ^ab_c", undefined],
  ])("anchor of %j", (line, id) => {
    expect(lineAnchor(line)).toBe(id);
  });

  test("line without its anchor and previews", () => {
    expect(lineWithoutAnchor("text  ^abc ")).toBe("text");
    expect(linePreview("> - [x] ## Done ^a")).toBe("Done");
    expect(linePreview("1. [ ] task")).toBe("task");
  });

  const doc = [
    "---", // 1
    "title: t ^fm", // 2
    "---", // 3
    "# Head", // 4
    "para one", // 5
    "para two ^p", // 6
    "", // 7
    "- item ^i", // 8
    "  more", // 9
    "- next", // 10
    "", // 11
    "> q1", // 12
    "> q2 ^q", // 13
    "```", // 14
    "code ^c", // 15
    "```", // 16
  ].join("\n");

  test("block text of an anchor, with or without its ^; never from code or the front matter", () => {
    expect(blockTextForAnchor(doc, "^p")).toBe("para one\npara two");
    expect(blockTextForAnchor(doc, "i")).toBe("- item\n  more");
    expect(blockTextForAnchor(doc, "q")).toBe("> q1\n> q2");
    expect(blockTextForAnchor(doc, "c")).toBeUndefined();
    expect(blockTextForAnchor(doc, "fm")).toBeUndefined();
  });

  test("listing: every heading and every anchored block, in line order", () => {
    expect(listAnchors(doc)).toEqual([
      { anchor: "^h4", line: 4, preview: "Head", hasId: false, kind: "heading" },
      { anchor: "^p", line: 6, preview: "para one", hasId: true, kind: "block" },
      { anchor: "^i", line: 8, preview: "item", hasId: true, kind: "block" },
      { anchor: "^q", line: 13, preview: "q1", hasId: true, kind: "block" },
    ]);
    expect(listAnchors(doc, 2)).toHaveLength(2);
  });

  test("a list item takes the following lines up to a heading or another item", () => {
    expect(blockTextForAnchor("- a\n> quoted ^x\n# h", "x")).toBe("- a\n> quoted");
  });

  test("ensuring an anchor reuses the block's own and otherwise generates one for its last line", () => {
    expect(ensureBlockAnchor(doc, 5)).toEqual({ anchor: "^p", line: 6, lineText: "para two ^p", changed: false });
    expect(ensureBlockAnchor(doc, 10)).toEqual({ anchor: "^b10", line: 10, lineText: "- next ^b10", changed: true });
    expect(ensureBlockAnchor(doc, 4)).toMatchObject({ anchor: "^h4", changed: true });
    expect(ensureBlockAnchor(doc, 7)).toBeUndefined();
    expect(ensureBlockAnchor(doc, 15)).toBeUndefined();
  });

  test("a generated anchor that exists already gets -2, then -3", () => {
    expect(ensureBlockAnchor("a  \nb ^b1", 1)).toMatchObject({ anchor: "^b1" });
    expect(ensureBlockAnchor("a  \n\nx ^b1", 1)).toMatchObject({ anchor: "^b1-2", lineText: "a ^b1-2" });
    expect(ensureBlockAnchor("a\n\nx ^b1\n\ny ^b1-2", 1)).toMatchObject({ anchor: "^b1-3" });
  });
});
