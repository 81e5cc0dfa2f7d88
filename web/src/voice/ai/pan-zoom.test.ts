// Fitting a stage to its viewport, and the moves of its pointers: pans past the threshold, pinches
// about their midpoint, and which clicks reach the branch under them.
import { describe, expect, it } from "vitest";
import { fitToScreen, fitToWidth, zoomAt, type View } from "./pan-zoom";
import { PointerGesture } from "./pointer-gesture";

function expectView(actual: View, expected: View) {
  expect(actual.zoom).toBeCloseTo(expected.zoom);
  expect(actual.x).toBeCloseTo(expected.x);
  expect(actual.y).toBeCloseTo(expected.y);
}

describe("fitting", () => {
  it.each([
    // rule, viewport, content, view
    ["screen: the tighter side decides", fitToScreen, [832, 432], [400, 100], { x: 16, y: 116, zoom: 2 }],
    ["screen: tall content", fitToScreen, [432, 232], [400, 400], { x: 116, y: 16, zoom: 0.5 }],
    ["screen: never below 0.3", fitToScreen, [332, 232], [4000, 100], { x: -434, y: 101, zoom: 0.3 }],
    ["screen: never above 2", fitToScreen, [1000, 1000], [100, 100], { x: 400, y: 400, zoom: 2 }],
    ["width: the page's width, top at 0", fitToWidth, [600, 300], [400, 900], { x: 0, y: 0, zoom: 1.5 }],
    ["width: never below 0.35", fitToWidth, [100, 300], [1000, 100], { x: -125, y: 0, zoom: 0.35 }],
    ["width: never above 2", fitToWidth, [1000, 300], [100, 100], { x: 400, y: 0, zoom: 2 }],
  ] as const)("%s", (_, rule, [width, height], [cw, ch], view) => {
    expectView(rule.fit({ width, height }, { width: cw, height: ch }), view);
  });

  it("zooms about a point: the drawing's point under it stays there, within the range", () => {
    const view = { x: 10, y: 20, zoom: 1 };
    const centre = { x: 210, y: 120 };
    expectView(zoomAt(view, 1.1, centre, centre, fitToScreen), { x: -10, y: 10, zoom: 1.1 });
    expect(zoomAt({ ...view, zoom: 2 }, 2.1, centre, centre, fitToScreen)).toEqual({ x: 10, y: 20, zoom: 2 });
    expect(zoomAt({ ...view, zoom: 0.3 }, 0.2, centre, centre, fitToScreen).zoom).toBe(0.3);
  });
});

type Step = ["down" | "move" | "up", number, number, number] | ["click"];

/** Runs the steps over a stage that starts at `start` and follows every move; the end view and the clicks' fate. */
function run(steps: Step[], start: View = { x: 0, y: 0, zoom: 1 }) {
  const gesture = new PointerGesture(fitToScreen);
  let view = start;
  const clicks: ("toggle" | "swallowed")[] = [];
  for (const step of steps) {
    if (step[0] === "click") {
      clicks.push(gesture.swallowClick() ? "swallowed" : "toggle");
      continue;
    }
    const [kind, id, x, y] = step;
    if (kind === "down") gesture.down(id, { x, y }, view);
    else if (kind === "up") gesture.up(id, view);
    else view = gesture.move(id, { x, y }) ?? view;
  }
  return { view, clicks };
}

describe("pointer gestures", () => {
  it.each<[string, Step[], View, ("toggle" | "swallowed")[]]>([
    [
      "a press that moves 4 px is still a click",
      [["down", 1, 10, 10], ["move", 1, 14, 10], ["up", 1, 14, 10], ["click"]],
      { x: 0, y: 0, zoom: 1 },
      ["toggle"],
    ],
    [
      "past 4 px it pans from where it was pressed, and its click is swallowed",
      [["down", 1, 10, 10], ["move", 1, 13, 14], ["move", 1, 40, 30], ["up", 1, 40, 30], ["click"]],
      { x: 30, y: 20, zoom: 1 },
      ["swallowed"],
    ],
    [
      "the click after the swallowed one reaches the branch",
      [["down", 1, 0, 0], ["move", 1, 9, 0], ["up", 1, 9, 0], ["click"], ["down", 1, 5, 5], ["up", 1, 5, 5], ["click"]],
      { x: 9, y: 0, zoom: 1 },
      ["swallowed", "toggle"],
    ],
    [
      "two pointers pinch: the point under the first midpoint follows the midpoint",
      [["down", 1, 100, 100], ["down", 2, 200, 100], ["move", 2, 300, 100], ["up", 2, 300, 100], ["up", 1, 100, 100], ["click"]],
      // Distance 100 to 200: zoom 2; the drawing's point 150 was under x 150 and is now under 200.
      { x: -100, y: -100, zoom: 2 },
      ["swallowed"],
    ],
    [
      "a pinch keeps the zoom within its range",
      [
        ["down", 1, 0, 0],
        ["down", 2, 10, 0],
        ["move", 2, 1000, 0],
      ],
      // Clamped at 2: the drawing's point 5 goes under the midpoint 500.
      { x: 490, y: 0, zoom: 2 },
      [],
    ],
    [
      "when one of two pointers lifts, the other pans on from where it is",
      [
        ["down", 1, 0, 0],
        ["down", 2, 100, 0],
        ["move", 2, 200, 0],
        ["up", 2, 200, 0],
        ["move", 1, 2, 3],
      ],
      // After the pinch: zoom 2 about x 0..100 -> 0..200, midpoint 50 -> 100: x = 100 - 50 * 2 = 0.
      { x: 2, y: 3, zoom: 2 },
      [],
    ],
    [
      "a third pointer is ignored",
      [
        ["down", 1, 0, 0],
        ["down", 2, 100, 0],
        ["down", 3, 50, 50],
        ["move", 3, 90, 90],
      ],
      { x: 0, y: 0, zoom: 1 },
      [],
    ],
  ])("%s", (_, steps, view, clicks) => {
    const result = run(steps);
    expectView(result.view, view);
    expect(result.clicks).toEqual(clicks);
  });
});
