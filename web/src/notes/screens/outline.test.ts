import { describe, expect, it } from "vitest";
import { memoOutline } from "./outline";

describe("memoOutline", () => {
  it("lists the memo's own headings, not the heading the renderer gives its footnotes", () => {
    expect(memoOutline("# Plan\n\nsee below[^1]\n\n## Steps\n\n[^1]: a note")).toEqual([
      { level: 1, text: "Plan" },
      { level: 2, text: "Steps" },
    ]);
  });
});
