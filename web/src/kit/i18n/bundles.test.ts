// The three bundles have the same shape: the same keys (apart from an allow-list), the same
// placeholders per key, and complete plural pairs; no key is written by two files.
import { describe, expect, it } from "vitest";
import { bundleFiles, loadBundle, mergeTrees, type TextTree as Tree } from "./bundles";

function flatten(tree: Tree, prefix = ""): Map<string, string> {
  const out = new Map<string, string>();
  for (const [k, v] of Object.entries(tree)) {
    const key = prefix ? `${prefix}.${k}` : k;
    if (typeof v === "string") out.set(key, v);
    else for (const [kk, vv] of flatten(v, key)) out.set(kk, vv);
  }
  return out;
}

const BUNDLES = {
  en: flatten(await loadBundle("en")),
  "zh-Hans": flatten(await loadBundle("zh-Hans")),
  "zh-Hant": flatten(await loadBundle("zh-Hant")),
};
/** Keys one language may have alone (English plural "_one" forms are checked separately). */
const ALLOWED_ALONE = new Set<string>();
const KEY_SHAPE = /^[a-z0-9]+(?:-[a-z0-9]+)*(?:\.[a-z0-9]+(?:-[a-z0-9]+)*){1,4}(?:_one|_other)?$/;
const placeholders = (text: string) => [...text.matchAll(/\{\{\s*([\w.]+)\s*\}\}/g)].map((m) => m[1]).sort();
const base = (key: string) => key.replace(/_(one|other)$/, "");

describe("locale bundles", () => {
  const reference = new Set([...BUNDLES["zh-Hans"].keys()].map(base));

  it.each(Object.keys(BUNDLES))("%s holds the same keys as zh-Hans", (lang) => {
    const keys = new Set([...BUNDLES[lang as keyof typeof BUNDLES].keys()].map(base));
    const missing = [...reference].filter((k) => !keys.has(k) && !ALLOWED_ALONE.has(k));
    const extra = [...keys].filter((k) => !reference.has(k) && !ALLOWED_ALONE.has(k));
    expect({ missing, extra }).toEqual({ missing: [], extra: [] });
  });

  it.each(Object.keys(BUNDLES))("%s keys are two to five lower-case hyphenated segments", (lang) => {
    const bad = [...BUNDLES[lang as keyof typeof BUNDLES].keys()].filter((k) => !KEY_SHAPE.test(k));
    expect(bad).toEqual([]);
  });

  it("every key carries the same placeholders in every language", () => {
    const differing: string[] = [];
    for (const [key, text] of BUNDLES.en) {
      const want = placeholders(text);
      for (const other of [BUNDLES["zh-Hans"], BUNDLES["zh-Hant"]]) {
        const t = other.get(key) ?? other.get(`${base(key)}_other`);
        if (t !== undefined && JSON.stringify(placeholders(t)) !== JSON.stringify(want)) differing.push(key);
      }
    }
    expect(differing).toEqual([]);
  });

  it("English plural forms come in pairs and the Chinese bundles carry the _other form", () => {
    const en = BUNDLES.en;
    for (const key of en.keys()) {
      if (key.endsWith("_one")) expect(en.has(`${base(key)}_other`), key).toBe(true);
      if (key.endsWith("_other")) {
        expect(en.has(`${base(key)}_one`), key).toBe(true);
        expect(BUNDLES["zh-Hans"].has(key), key).toBe(true);
        expect(BUNDLES["zh-Hant"].has(key), key).toBe(true);
      }
    }
  });

  it("an English text that counts something has its singular form", () => {
    // "{{count}}" before a word in the plural ("notes", "to-dos", "image(s)"), not "vs".
    const counted = /\{\{count\}\} (?!vs\b)[\w-]*(?:s|\(s\))(?![\w-])/;
    const without = [...BUNDLES.en].filter(([key, text]) => !key.endsWith("_one") && !key.endsWith("_other") && counted.test(text));
    expect(without.map(([key]) => key)).toEqual([]);
  });

  it.each([
    ["tag.delete-subtitle-with-children", { tag: "a", children: 1, count: 1 }, "#a and its 1 subtag, 1 note"],
    ["tag.delete-subtitle-with-children", { tag: "a", children: 2, count: 5 }, "#a and its 2 subtags, 5 notes"],
    ["memo-search.count", { count: 1 }, "1 note"],
  ])("English %s with %j reads %j", async (key, values, text) => {
    const { i18n, setInterfaceLanguage } = await import("./instance");
    await setInterfaceLanguage("en");
    expect(i18n.t(key, values)).toBe(text);
  });

  it.each(Object.keys(BUNDLES))("no %s key is written by two files", async (lang) => {
    const seen = new Map<string, string>();
    const twice: string[] = [];
    for (const [path, tree] of await bundleFiles(lang as keyof typeof BUNDLES)) {
      for (const key of flatten(tree).keys()) {
        if (seen.has(key)) twice.push(`${key}: ${seen.get(key)} and ${path}`);
        else seen.set(key, path);
      }
    }
    expect(twice).toEqual([]);
  });

  it("merging keeps the first file's text and joins nested groups", () => {
    const merged = mergeTrees([{ a: { x: "1" } }, { a: { x: "2", y: "3" }, b: "4" }]);
    expect(merged).toEqual({ a: { x: "1", y: "3" }, b: "4" });
  });

  it("product names are written quilvane", () => {
    for (const bundle of Object.values(BUNDLES)) {
      for (const text of bundle.values()) expect(text).not.toMatch(/Quilvane|QUILVANE/);
    }
  });
});
