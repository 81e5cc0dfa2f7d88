import { describe, expect, it } from "vitest";
import { dayBars } from "./day-bars";
import type { OpsDay } from "./ops-stats-types";

const day = (opened: number, wroteByHand = 0, importOnly = 0): OpsDay => ({
  date: "2026-01-01",
  opened,
  wroteByHand,
  importOnly,
  written: 0,
  imported: 0,
});
const widths = (days: OpsDay[]) => dayBars(days).map((b) => [b.wroteByHand, b.importOnly, b.openedOnly]);

describe("day bars", () => {
  it.each<[string, OpsDay[], number[][]]>([
    [
      "the largest day fills the track",
      [day(4, 1, 1), day(2, 2)],
      [
        [25, 25, 50],
        [50, 0, 0],
      ],
    ],
    [
      "days without users are empty, not NaN",
      [day(0), day(0)],
      [
        [0, 0, 0],
        [0, 0, 0],
      ],
    ],
    [
      "parts larger than the day's users never go negative",
      [day(1, 1, 1), day(1)],
      [
        [50, 50, 0],
        [0, 0, 50],
      ],
    ],
  ])("%s", (_, days, expected) => expect(widths(days)).toEqual(expected));

  it("no days, no bars", () => expect(dayBars([])).toEqual([]));
});
