import { describe, expect, it } from "vitest";
import { digitsOnly, displayedPhone, isValidNickname, normalizeNickname } from "./identity";

describe("nickname", () => {
  it("drops invisible characters and collapses blanks", () => {
    expect(normalizeNickname("  Ann\u200Ba   Lee \uFEFF")).toBe("Anna Lee");
    expect(normalizeNickname("a\tb\nc\u0007d")).toBe("a b cd");
  });
  it.each([
    ["A", false],
    ["Ab", true],
    ["一二三四五六七八九十一二三四五六", true],
    ["一二三四五六七八九十一二三四五六七", false],
    ["😀😀😀", false],
    ["😀1", true],
    ["——", false],
    ["小明", true],
  ])("%j valid: %s", (name, valid) => expect(isValidNickname(normalizeNickname(name))).toBe(valid));
});

describe("phone shown", () => {
  it.each([
    ["13912345678", "alice", "13912345678"],
    ["", "13912345678", "139****5678"],
    ["", "12912345678", undefined],
    ["", "alice", undefined],
  ])("bound %j, user %j -> %j", (bound, user, shown) => expect(displayedPhone(bound, user)).toBe(shown));
});

it("code and PIN fields keep digits only", () => {
  expect(digitsOnly("12-34-56", 6)).toBe("123456");
  expect(digitsOnly("1a2b3c4d5e6f7g", 6)).toBe("123456");
  expect(digitsOnly("139 1234 5678 9", 11)).toBe("13912345678");
});
