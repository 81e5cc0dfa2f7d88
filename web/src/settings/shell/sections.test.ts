import { describe, expect, it } from "vitest";
import { resolveSection, visibleSections } from "./sections";

describe("resolveSection", () => {
  it.each([
    ["member", null, false, "my-account", undefined],
    ["member", null, true, "member", undefined],
    ["navigation", null, false, "preference", "navigation"],
    ["preference", "navigation", false, "preference", "navigation"],
    ["theme", "navigation", false, "theme", undefined],
    ["my-account", "app-lock", false, "my-account", "app-lock"],
    ["preference", "app-lock", false, "preference", undefined],
    [null, null, false, "my-account", undefined],
    ["nonsense", "app-lock", false, "my-account", "app-lock"],
  ] as const)("section=%s anchor=%s admin=%s opens %s (scroll %s)", (section, anchor, admin, opened, scroll) => {
    expect(resolveSection(section, anchor, admin)).toEqual({ section: opened, scrollTarget: scroll });
  });

  it("appends the administrator sections after the user sections", () => {
    expect(visibleSections(false)).toHaveLength(12);
    expect(visibleSections(true).slice(12)[0]).toBe("member");
  });
});
