import { expect, it } from "vitest";
import { formatSize, percentOf, releaseDate } from "./format";

it.each([
  [0, "0 B"],
  [1023, "1023 B"],
  [1024, "1.0 KB"],
  [1_048_575, "1024.0 KB"],
  [1_048_576, "1.0 MB"],
  [52_428_800, "50.0 MB"],
])("%d bytes read %s", (bytes, text) => expect(formatSize(bytes)).toBe(text));

it.each([
  [0, 1000, 0],
  [333, 1000, 33],
  [1000, 1000, 100],
  [1200, 1000, 100],
  [5, null, null],
])("%d of %s is %s %", (d, t, p) => expect(percentOf(d, t)).toBe(p));

it("dates are local days; no valid date is shown unchanged", () => {
  const local = new Date(2026, 2, 1, 12).toISOString();
  expect(releaseDate(local)).toBe("2026-03-01");
  expect(releaseDate("soon")).toBe("soon");
  expect(releaseDate(null)).toBe("");
});
