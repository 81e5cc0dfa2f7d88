// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { normalizeLocale, storedLocale } from "./languages";

describe("normalizeLocale", () => {
  it.each([
    ["zh-Hans", "zh-Hans"],
    ["zh-Hant", "zh-Hant"],
    ["en", "en"],
    ["zh-HK", "zh-Hant"],
    ["zh-TW", "zh-Hant"],
    ["zh", "zh-Hans"],
    ["en-US", "en"],
    ["zh-CN", "zh-Hans"],
    ["fr", "zh-Hans"],
    ["default", "zh-Hans"],
    ["constructor", "zh-Hans"],
    ["", "zh-Hans"],
  ])("%j → %s", (code, expected) => expect(normalizeLocale(code)).toBe(expected));
});

describe("storedLocale", () => {
  beforeEach(() => localStorage.clear());
  it.each([
    ["en", "en"],
    ["zh-Hant", "zh-Hant"],
    ["fr", undefined],
    ["en-US", undefined],
  ])("stored %s reads as %s", (stored, expected) => {
    localStorage.setItem("lumbrel-locale", stored);
    expect(storedLocale()).toBe(expected);
  });
});
