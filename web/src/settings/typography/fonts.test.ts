// @vitest-environment jsdom
// The font store in the web view's database (an in-memory IndexedDB here), with font packs
// downloaded from the update server of the service double over loopback.
import "fake-indexeddb/auto";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { installFontParts } from "../testing/font-face";

type Fonts = typeof import("./fonts");
let service: ServiceHandle;
let fonts: Fonts;
let added: string[] = [];

beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  indexedDB.deleteDatabase("quilvane-fonts");
  vi.stubGlobal("__UPDATE_BASE_URL__", service.updateUrl);
  added = installFontParts();
  vi.resetModules();
  fonts = await import("./fonts");
});
afterEach(() => vi.unstubAllGlobals());

const woff2 = async () => new Uint8Array(await (await fetch(`${service.updateUrl}/fonts/hei-7c5e09b3f142.woff2`)).arrayBuffer());
const stored = async () => (await import("./font-db")).storedFontKeys();

describe("font packs", () => {
  it("downloads a pack with rising progress, registers its family, stores it and tells subscribers", async () => {
    const progress: number[] = [];
    const seen: string[][] = [];
    fonts.subscribeFonts((keys) => seen.push([...keys]));
    await fonts.downloadFontPack("hei", (r) => progress.push(r));
    expect(progress.at(-1)).toBe(1);
    expect(progress.slice(0, -1).every((r) => r > 0 && r <= 0.99)).toBe(true);
    expect(added).toEqual(["Quilvane Hei"]);
    expect(await stored()).toEqual(["hei"]);
    expect(seen.at(-1)).toEqual(["hei"]);
  });

  it("a second request joins the running download", async () => {
    const a = vi.fn();
    const b = vi.fn();
    const first = fonts.downloadFontPack("kai", a);
    const second = fonts.downloadFontPack("kai", b);
    expect(fonts.isDownloading("kai")).toBe(true);
    await Promise.all([first, second]);
    expect(a).toHaveBeenLastCalledWith(1);
    expect(b).toHaveBeenLastCalledWith(1);
    expect(added).toEqual(["Quilvane Kai"]);
  });

  it("a status that is not OK rejects with the status code and stores nothing", async () => {
    const spy = vi.spyOn(globalThis, "fetch").mockResolvedValueOnce(new Response("gone", { status: 404 }));
    await expect(fonts.downloadFontPack("song")).rejects.toMatchObject({ name: "FontError", message: "404" });
    spy.mockRestore();
    expect(await stored()).toEqual([]);
    expect(fonts.installedFontKeys().size).toBe(0);
  });

  it("an unreachable server rejects with a font error", async () => {
    vi.stubGlobal("__UPDATE_BASE_URL__", "http://127.0.0.1:9");
    await expect(fonts.downloadFontPack("song")).rejects.toMatchObject({ name: "FontError" });
  });

  it("a new page registers the stored fonts again", async () => {
    await fonts.downloadFontPack("mono");
    vi.resetModules();
    added.length = 0;
    const again: Fonts = await import("./fonts");
    await again.loadInstalledFonts();
    expect([...again.installedFontKeys()]).toEqual(["mono"]);
    expect(added).toEqual(["Quilvane Mono"]);
  });
});

describe("imported fonts", () => {
  it("a broken file gives a font error and stores nothing", async () => {
    const broken = new File(["this is not a font"], "Broken.ttf", { type: "font/ttf" });
    await expect(fonts.importFontFile(broken)).rejects.toMatchObject({ name: "FontError" });
    expect(await stored()).toEqual([]);
    expect(fonts.installedFontKeys().size).toBe(0);
  });

  it("the same file imported twice has one key and one stored copy, labelled by its name", async () => {
    const bytes = await woff2();
    const first = await fonts.importFontFile(new File([bytes], "My Hand.woff2"));
    const second = await fonts.importFontFile(new File([bytes], "My Hand.woff2"));
    expect(first).toBe(second);
    expect(first).toBe(fonts.importedFontKey("My Hand.woff2", bytes.length));
    expect(first).toMatch(/^imp_[0-9a-z]+$/);
    expect(await stored()).toEqual([first]);
    expect(fonts.installedFontMeta(first)).toEqual({ size: bytes.length, imported: true, label: "My Hand" });
  });

  it("deleting removes it from the store and the installed set", async () => {
    const key = await fonts.importFontFile(new File([await woff2()], "x.woff2"));
    await fonts.deleteFont(key);
    expect(await stored()).toEqual([]);
    expect(fonts.installedFontKeys().has(key)).toBe(false);
  });

  it("an export embeds a stored font as a data URL of its format; anything else gives nothing", async () => {
    const key = await fonts.importFontFile(new File([await woff2()], "x.woff2"));
    const rule = await fonts.fontFaceRule(key);
    expect(rule).toMatch(new RegExp(`^@font-face\\{font-family:"${key}";src:url\\(data:font/woff2;base64,d09GMg`));
    expect(rule).toMatch(/format\("woff2"\);\}$/);
    expect(await fonts.fontFaceRule("kai")).toBe("");
    expect(await fonts.fontFaceRule("system")).toBe("");
  });
});
