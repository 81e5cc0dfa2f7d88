// @vitest-environment jsdom
// The fallback chains and plurals through the real lookup instance and bundles.
import { beforeEach, describe, expect, it } from "vitest";
import { i18n, setInterfaceLanguage } from "./instance";

beforeEach(() => localStorage.clear());

describe("interface language", () => {
  it("stores the normalised code and switches to it", async () => {
    expect(await setInterfaceLanguage("en-GB")).toBe("en");
    expect(localStorage.getItem("lumbrel-locale")).toBe("en");
    expect(i18n.t("menu.file")).toBe("File");
    expect(await setInterfaceLanguage("zh-TW")).toBe("zh-Hant");
    expect(i18n.t("menu.file")).toBe("檔案");
  });

  it.each([
    ["zh-Hans", ["zh-Hans", "en"]],
    ["zh-Hant", ["zh-Hant", "zh-Hans", "en"]],
    ["en", ["en", "zh-Hans"]],
  ])("%s falls back along %j", async (lng, chain) => {
    await setInterfaceLanguage(lng);
    const resolved = i18n.services.languageUtils.toResolveHierarchy(lng).filter((c: string) => c !== "zh");
    expect(resolved).toEqual(chain);
  });

  it("a key only the simplified-Chinese bundle has shows its Chinese text in English", async () => {
    await setInterfaceLanguage("zh-Hans");
    i18n.addResource("zh-Hans", "translation", "only.in-chinese", "仅中文");
    await setInterfaceLanguage("en");
    expect(i18n.t("only.in-chinese")).toBe("仅中文");
    expect(i18n.t("missing.key")).toBe("missing.key");
  });

  it("English picks _one for a count of 1, Chinese the _other form", async () => {
    await setInterfaceLanguage("en");
    i18n.addResources("en", "translation", { "x.item_one": "{{count}} item", "x.item_other": "{{count}} items" });
    i18n.addResources("zh-Hans", "translation", { "x.item_other": "{{count}} 项" });
    expect(i18n.t("x.item", { count: 1 })).toBe("1 item");
    expect(i18n.t("x.item", { count: 2 })).toBe("2 items");
    await setInterfaceLanguage("zh-Hans");
    expect(i18n.t("x.item", { count: 1 })).toBe("1 项");
  });

  it("inserts values without escaping", async () => {
    await setInterfaceLanguage("en");
    expect(i18n.t("webview-too-old.summary", { min: 99, version: "<b>98</b>" })).toContain("<b>98</b>");
  });
});
