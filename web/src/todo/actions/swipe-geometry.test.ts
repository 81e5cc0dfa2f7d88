// When a swipe claims the row, how wide its actions open and where a released row rests.
import { describe, expect, it } from "vitest";
import { claimOf, clampOffset, openWidth, partialStop, releaseOf } from "./swipe-geometry";

describe("swipe geometry", () => {
  it.each([
    [4, 2, "wait"],
    [10, 0, "claim"],
    [12, 9, "claim"],
    [5, 9, "abandon"],
    [10, 9, "abandon"],
  ])("a move of %i, %i: %s", (dx, dy, want) => {
    expect(claimOf(dx, dy)).toBe(want);
  });

  it("opens 36 px per icon-only action and 88 px per other, 6 px between, 16 px more", () => {
    expect(openWidth([{}, { iconOnly: true }, {}])).toBe(88 + 36 + 88 + 12 + 16);
    expect(openWidth([{ iconOnly: true }])).toBe(52);
    expect(openWidth([{}], 120)).toBe(120);
    expect(partialStop(230, true)).toBe(92);
    expect(partialStop(52, true)).toBe(52);
  });

  it.each([
    ["60 px right springs back", 60, 0, { rest: 0, complete: false }],
    ["70 px right completes", 70, 0, { rest: 0, complete: true }],
    ["from an open row a right move only closes", 70, -140, { rest: 0, complete: false }],
    ["-50 px closes", -50, 0, { rest: 0, complete: false }],
  ])("%s", (_name, offset, start, want) => {
    expect(releaseOf(offset, start, 140, null)).toEqual(want);
  });

  it.each([
    [-100, 92, -92],
    [-120, 92, -92],
    [-200, 92, -230],
    [-161, 92, -92],
    [-162, 92, -230],
    [-100, null, -230],
    [-70, 230, -230],
  ])("released at %i with a partial stop %s rests at %i", (offset, partial, rest) => {
    expect(releaseOf(offset, 0, 230, partial).rest).toBe(rest);
  });

  it("follows right only when completion is offered, and left at most the open width", () => {
    expect([clampOffset(150, true, 100), clampOffset(30, false, 100), clampOffset(-300, true, 100)]).toEqual([96, 0, -100]);
  });
});
