import { describe, expect, it } from "vitest";
import { detectPlatform, noteWindowMode, type PlatformInputs } from "./detect";

const WEBKITGTK_UA = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15";

describe("detectPlatform", () => {
  const base: PlatformInputs = { inShell: true, userAgent: WEBKITGTK_UA, maxTouchPoints: 0, isHarmonyShell: false };
  it.each<[string, Partial<PlatformInputs>, string]>([
    ["the shell's WebKitGTK user agent", {}, "desktop"],
    ["a plain browser", { inShell: false }, "web"],
    ["the HarmonyOS flag wins over everything", { inShell: false, isHarmonyShell: true }, "harmony"],
    ["an iPhone", { userAgent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)" }, "ios"],
    ["an iPad", { userAgent: "Mozilla/5.0 (iPad; CPU OS 17_0)" }, "ios"],
    ["a touch Mac", { userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", maxTouchPoints: 5 }, "ios"],
    ["a Mac with one touch point", { userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)", maxTouchPoints: 1 }, "desktop"],
    ["Android", { userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8)" }, "android"],
    ["Windows", { userAgent: "Mozilla/5.0 (Windows NT 10.0; Win64; x64)" }, "desktop"],
  ])("%s", (_, inputs, expected) => {
    expect(detectPlatform({ ...base, ...inputs })).toBe(expected);
  });

  it("the WebKitGTK user agent carries no Windows, Mac or phone words", () => {
    expect(WEBKITGTK_UA.toLowerCase()).not.toMatch(/windows|macintosh|mac os x|iphone|ipad|ipod|android/);
  });
});

describe("noteWindowMode", () => {
  it.each([
    ["desktop", true, "native"],
    ["desktop", false, "browser"],
    ["web", false, "browser"],
    ["ios", true, "none"],
    ["android", true, "none"],
    ["harmony", true, "none"],
  ] as const)("%s in shell %s → %s", (platform, inShell, mode) => {
    expect(noteWindowMode(platform, inShell)).toBe(mode);
  });
});
