import { describe, expect, it } from "vitest";
import { codeFieldText, isValidPhone, normalizePhoneInput, phoneFieldText } from "./phone";

describe("phone field", () => {
  it.each([
    ["138 0013 8000", "13800138000"],
    ["  +86 13800138000", "13800138000"],
    ["+8613800138000", "13800138000"],
    ["abc-138.0013!8000", "13800138000"],
    ["1380013800099", "13800138000"],
    ["86 13800138000", "86138001380"],
  ])("%j keeps %j", (typed, kept) => {
    expect(phoneFieldText(typed)).toBe(kept);
  });

  it("removes only a leading +86 with its blanks", () => {
    expect(normalizePhoneInput("  +86  139")).toBe("139");
    expect(normalizePhoneInput("139 +86")).toBe("139 +86");
  });

  it.each([
    ["13800138000", true],
    ["19912345678", true],
    ["10012345678", false],
    ["11012345678", false],
    ["12012345678", false],
    ["1380013800", false],
    ["23800138000", false],
  ])("%s valid: %s", (phone, valid) => {
    expect(isValidPhone(phone)).toBe(valid);
  });

  it("the code keeps six digits", () => {
    expect(codeFieldText("12a34 5678")).toBe("123456");
  });
});
