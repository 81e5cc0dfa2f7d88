import { describe, expect, it } from "vitest";
import { normalizeDailyGoal, normalizeRangeDays, normalizeScope, normalizeTags, reviewFilter, reviewPrefs } from "./review-prefs";

describe("review preferences", () => {
  it.each([
    [0, 5],
    [undefined, 5],
    [Number.NaN, 5],
    [80, 50],
    [7.9, 7],
    [-3, 1],
    [1, 1],
  ])("daily goal %s reads as %d", (stored, read) => expect(normalizeDailyGoal(stored)).toBe(read));

  it.each([
    [60, 0],
    [90, 90],
    [365, 365],
    [undefined, 0],
  ])("range %s reads as %d", (stored, read) => expect(normalizeRangeDays(stored)).toBe(read));

  it.each([
    ["", "all"],
    [" Include ", "include"],
    ["UNTAGGED", "untagged"],
    ["some", "all"],
  ])("scope %j reads as %s", (stored, read) => expect(normalizeScope(stored)).toBe(read));

  it("tags: a leading #, blanks, case repeats, empty and long names go; at most 50", () => {
    expect(normalizeTags([" #Work", "work", "WORK", "", "#", "x".repeat(65), "home"])).toEqual(["Work", "home"]);
    expect(normalizeTags(Array.from({ length: 60 }, (_, i) => `t${i}`))).toHaveLength(50);
  });

  it("defaults: all notes, all time, five cards, reminder off at 09:00", () => {
    expect(reviewPrefs(undefined)).toEqual({
      scope: "all",
      tags: [],
      rangeDays: 0,
      dailyGoal: 5,
      reminderEnabled: false,
      reminderTime: "09:00",
    });
    expect(reviewPrefs({ reviewReminderTime: "7:5" }).reminderTime).toBe("07:05");
  });

  it("the request filter carries tags only for include and exclude, a start only for a limited range", () => {
    const prefs = reviewPrefs({ reviewScope: "include", reviewTags: ["a"], reviewRangeDays: 30 });
    expect(reviewFilter(prefs, 10_000_000)).toEqual({ scope: "include", tags: ["a"], startTs: 10_000_000 - 30 * 86_400 });
    expect(reviewFilter(reviewPrefs({ reviewScope: "untagged", reviewTags: ["a"] }), 5)).toEqual({ scope: "untagged" });
  });
});
