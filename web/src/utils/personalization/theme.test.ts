// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { applyStoredTheme, followsSystemAppearance, setThemePreference } from "./theme-apply";
import { resolveLegacyPreference, themeOfSkin } from "./theme-catalog";
import { useIsDarkTheme } from "./useIsDarkTheme";

beforeEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute("data-theme");
});

describe("resolveLegacyPreference", () => {
  it.each([
    [["default-dark", null], { theme: "minimal-white", appearance: "dark" }],
    [["ink-paper-dark", "light"], { theme: "ink-paper", appearance: "light" }],
    [["constructor", null], { theme: "minimal-white", appearance: "system" }],
    [["toString", "dark"], { theme: "minimal-white", appearance: "dark" }],
    [[null, null], { theme: "minimal-white", appearance: "system" }],
    [["twilight-lavender", "sepia"], { theme: "twilight-lavender", appearance: "light" }],
    [["system", "dark"], { theme: "minimal-white", appearance: "dark" }],
  ] as const)("%j → %j", ([value, appearance], expected) => {
    expect(resolveLegacyPreference(value, appearance)).toEqual(expected);
  });

  it("takes the theme back from a skin", () => {
    expect(themeOfSkin("paper-dark")).toBe("warm-paper");
    expect(themeOfSkin("unknown")).toBe("minimal-white");
  });
});

describe("applying", () => {
  it("stores both keys, paints the root and remembers whether it was dark", () => {
    setThemePreference("forest", "dark");
    const root = document.documentElement;
    expect(root.getAttribute("data-theme")).toBe("forest-moss-dark");
    expect(root.style.colorScheme).toBe("dark");
    expect({ ...localStorage }).toEqual({ "lumbrel-theme": "forest", "lumbrel-appearance": "dark", "lumbrel-resolved-dark": "1" });
  });

  it("at module start on the desktop the cached mode decides for system", () => {
    localStorage.setItem("lumbrel-appearance", "system");
    localStorage.setItem("lumbrel-resolved-dark", "1");
    applyStoredTheme(true);
    expect(document.documentElement.getAttribute("data-theme")).toBe("default-dark");
    applyStoredTheme(false);
    expect(document.documentElement.getAttribute("data-theme")).toBe("default");
  });

  it.each([
    [{}, true],
    [{ "lumbrel-theme": "system" }, true],
    [{ "lumbrel-theme": "forest" }, false],
    [{ "lumbrel-theme": "forest", "lumbrel-appearance": "system" }, true],
    [{ "lumbrel-appearance": "dark" }, false],
  ])("stored %j follows the system: %s", (stored, follows) => {
    for (const [k, v] of Object.entries(stored)) localStorage.setItem(k, v);
    expect(followsSystemAppearance()).toBe(follows);
  });

  it("useIsDarkTheme follows data-theme", async () => {
    const { result } = renderHook(() => useIsDarkTheme());
    expect(result.current).toBe(false);
    await act(async () => document.documentElement.setAttribute("data-theme", "paper-dark"));
    expect(result.current).toBe(true);
  });
});
