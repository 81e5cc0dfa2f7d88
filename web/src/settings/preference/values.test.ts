import { describe, expect, it } from "vitest";
import { CUSTOM_FONT_SIZES, maskPath, normalizeFontSize, normalizeReminderTime } from "./values";

describe("reminder time", () => {
  it.each([
    ["7:5", "07:05"],
    [" 21:30 ", "21:30"],
    ["08:15:59", "08:15"],
    ["24:00", "08:00"],
    ["12:60", "08:00"],
    ["ab:cd", "08:00"],
    ["", "08:00"],
    ["8", "08:00"],
    ["1:2:3:4", "08:00"],
    ["-1:00", "08:00"],
    ["7.5:00", "08:00"],
  ])("%j becomes %s", (input, stored) => expect(normalizeReminderTime(input)).toBe(stored));

  it("takes the caller's default", () => expect(normalizeReminderTime(undefined, "09:00")).toBe("09:00"));
});

describe("font size", () => {
  it("offers fifteen custom sizes, 15 not among them", () => {
    expect(CUSTOM_FONT_SIZES).toHaveLength(15);
    expect(CUSTOM_FONT_SIZES).not.toContain("15");
  });
  it.each([
    ["15", "16"],
    ["", "16"],
    [undefined, "16"],
    ["13", "13"],
    ["28", "28"],
    ["29", "16"],
  ])("%j reads as %s", (stored, read) => expect(normalizeFontSize(stored)).toBe(read));
});

it("mask paths are the fields in snake case", () => {
  expect(maskPath("appearanceMode")).toBe("appearance_mode");
  expect(maskPath("reviewLuhmannDisposition")).toBe("review_luhmann_disposition");
  expect(maskPath("locale")).toBe("locale");
});
