// @vitest-environment jsdom
// The first-paint script of index.html, run in a fresh document per case: stored theme and
// appearance to data-theme, and agreement with the theme catalogue for every stored value.
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { LEGACY_THEME_DERIVATIONS, THEME_CATALOG, resolveLegacyPreference, skinFor } from "./theme-catalog";

const html = readFileSync(resolve(dirname(fileURLToPath(import.meta.url)), "../../../index.html"), "utf8");
const script = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]!).find((s) => s.includes("lumbrel-theme"))!;

interface Case {
  theme?: string;
  appearance?: string;
  resolvedDark?: string;
  systemDark?: boolean;
  shell?: boolean;
  userAgent?: string;
  hash?: string;
}

const LINUX_UA = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15";

const w = window as unknown as Record<string, unknown>;
const run = (code: string) => (0, eval)(code);
function firstPaint(c: Case) {
  localStorage.clear();
  const root = document.documentElement;
  for (const name of root.getAttributeNames()) root.removeAttribute(name);
  history.replaceState(null, "", `/${c.hash ?? ""}`);
  Object.defineProperty(navigator, "userAgent", { value: c.userAgent ?? LINUX_UA, configurable: true });
  if (c.theme !== undefined) localStorage.setItem("lumbrel-theme", c.theme);
  if (c.appearance !== undefined) localStorage.setItem("lumbrel-appearance", c.appearance);
  if (c.resolvedDark !== undefined) localStorage.setItem("lumbrel-resolved-dark", c.resolvedDark);
  w.matchMedia = (q: string) => ({ matches: q.includes("dark") && !!c.systemDark });
  if (c.shell) w.shellBridge = {};
  else delete w.shellBridge;
  run(script);
  return {
    theme: root.getAttribute("data-theme"),
    scheme: root.style.colorScheme,
    background: root.style.background,
    noteWindow: root.hasAttribute("data-note-window"),
    mac: root.hasAttribute("data-mac-shell"),
    quickMemo: root.hasAttribute("data-quick-memo"),
  };
}

describe("first paint", () => {
  it.each<[string, Case, string]>([
    ["nothing stored, light system", {}, "default"],
    ["nothing stored, dark system", { systemDark: true }, "default-dark"],
    ["paper-dark, no appearance", { theme: "paper-dark" }, "paper-dark"],
    ["midnight with appearance light", { theme: "midnight", appearance: "light" }, "default"],
    ["default-dark, no appearance", { theme: "default-dark" }, "default-dark"],
    ["ink-paper-dark with appearance light", { theme: "ink-paper-dark", appearance: "light" }, "ink-paper"],
    ["an inherited member name", { theme: "constructor" }, "default"],
    ["an unknown appearance is ignored", { theme: "forest", appearance: "sepia" }, "forest-moss"],
    ["forest-moss with appearance dark", { theme: "forest-moss", appearance: "dark" }, "forest-moss-dark"],
    ["desktop shell, system, cached dark beats a light query", { appearance: "system", resolvedDark: "1", shell: true }, "default-dark"],
    [
      "desktop shell, system, cached light beats a dark query",
      { appearance: "system", resolvedDark: "0", shell: true, systemDark: true },
      "default",
    ],
    ["a browser ignores the cache", { appearance: "system", resolvedDark: "1" }, "default"],
    ["the cache counts only for system", { appearance: "light", resolvedDark: "1", shell: true }, "default"],
    [
      "a phone shell ignores the cache",
      { appearance: "system", resolvedDark: "1", shell: true, userAgent: "Mozilla/5.0 (Linux; Android 14)" },
      "default",
    ],
  ])("%s → %s", (_, c, skin) => {
    const painted = firstPaint(c);
    expect(painted.theme).toBe(skin);
    expect(painted.scheme).toBe(skin.endsWith("-dark") ? "dark" : "light");
    expect(painted.background).toBe(skin.endsWith("-dark") ? "rgb(6, 7, 10)" : "rgb(245, 247, 250)");
  });

  it("marks note windows, and Mac shells outside note windows", () => {
    expect(firstPaint({ hash: "#/note-window/abc" }).noteWindow).toBe(true);
    const mac = "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15";
    expect(firstPaint({ shell: true, userAgent: mac, hash: "#/quick-memo" })).toMatchObject({
      mac: true,
      quickMemo: true,
      background: "transparent",
    });
    expect(firstPaint({ shell: true, userAgent: mac, hash: "#/note-window/x" })).toMatchObject({ mac: false, noteWindow: true });
    expect(firstPaint({ shell: true, hash: "#/quick-memo" })).toMatchObject({ mac: false, quickMemo: false });
  });

  it("agrees with the theme catalogue for every stored value and appearance", () => {
    const values = [
      undefined,
      "system",
      "constructor",
      "nope",
      ...Object.keys(LEGACY_THEME_DERIVATIONS),
      ...THEME_CATALOG.flatMap((e) => [e.id, e.light, e.dark]),
    ];
    for (const theme of values) {
      for (const appearance of [undefined, "light", "dark", "system", "bogus"]) {
        for (const systemDark of [false, true]) {
          const { theme: id, appearance: app } = resolveLegacyPreference(theme, appearance);
          expect(firstPaint({ theme, appearance, systemDark }).theme, `${theme}/${appearance}/${systemDark}`).toBe(
            skinFor(id, app, systemDark),
          );
        }
      }
    }
  });
});
