import { describe, expect, it } from "vitest";
import { effectiveBindings, withBinding } from "./bindings";
import { matchesCombo, recordCombo, sameCombo } from "./combo";
import { keyCaps } from "./display";
import { recorderStep } from "./recorder";
import { isMacPlatform, platformDefault, shortcutEntry, SHORTCUTS } from "./registry";

type Keys = Partial<Pick<KeyboardEvent, "ctrlKey" | "metaKey" | "altKey" | "shiftKey" | "isComposing">>;
const key = (k: string, mods: Keys = {}) => ({
  key: k,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  isComposing: false,
  ...mods,
});
const ctrl = { ctrlKey: true };

describe("registry", () => {
  it("knows a Mac by the navigator platform", () => {
    expect(["MacIntel", "iPhone", "iPad", "iPod"].map((p) => isMacPlatform(p))).toEqual([true, true, true, true]);
    expect(["Linux x86_64", "Win32", ""].map((p) => isMacPlatform(p))).toEqual([false, false, false]);
  });

  it.each([false, true])("no two defaults of one scope collide (Mac: %s)", (mac) => {
    for (const scope of ["editor", "global"]) {
      const combos = SHORTCUTS.filter((e) => e.scope === scope).map((e) => platformDefault(e, mac));
      const clashes = combos.filter((c, i) => combos.findIndex((o) => sameCombo(o, c)) !== i);
      expect(clashes).toEqual([]);
    }
  });

  it("every default off the Mac can be typed: recording its own key press gives it back", () => {
    for (const entry of SHORTCUTS) {
      const combo = platformDefault(entry, false);
      const parts = combo.split("+");
      const last = parts.at(-1)!;
      const typed = { comma: ",", period: ".", slash: "/", backslash: "\\", enter: "Enter" }[last] ?? last;
      const event = key(typed, { ctrlKey: parts.includes("mod"), altKey: parts.includes("alt"), shiftKey: parts.includes("shift") });
      expect(matchesCombo(event, combo, false), entry.id).toBe(true);
    }
    expect(platformDefault(shortcutEntry("editor.toggle-typewriter")!, false)).toBe("alt+shift+mod+t");
  });

  // The Linux input method takes these key presses before the page sees them (Unicode entry, emoji).
  it.each(["shift+mod+u", "mod+period", "mod+semicolon"])("no default off the Mac is %s, which the input method takes", (taken) => {
    expect(SHORTCUTS.filter((e) => sameCombo(platformDefault(e, false), taken)).map((e) => e.id)).toEqual([]);
  });
});

describe("matching a key press", () => {
  it.each([
    ["shift+slash", key("?", { shiftKey: true }), true],
    ["mod+=", key("+", { ctrlKey: true, shiftKey: true }), true],
    ["mod+=", key("=", ctrl), true],
    ["mod+backslash", key("\\", ctrl), true],
    ["mod+shift+n", key("N", { ctrlKey: true, shiftKey: true }), true],
    ["mod+n", key("n", { ctrlKey: true, shiftKey: true }), false],
    ["mod+n", key("n", { ctrlKey: true, altKey: true }), false],
    ["mod+n", key("n", { ctrlKey: true, isComposing: true }), false],
    ["mod+n", key("Control", ctrl), false],
    ["alt+mod+1", key("1", { ctrlKey: true, altKey: true }), true],
    ["mod+comma", key(",", ctrl), true],
  ])("%s against %j: %s", (combo, event, expected) => {
    expect(matchesCombo(event, combo, false)).toBe(expected);
  });

  it("on a Mac mod is Command and ctrl is Control", () => {
    expect(matchesCombo(key("h", { metaKey: true, ctrlKey: true }), "ctrl+mod+h", true)).toBe(true);
    expect(matchesCombo(key("n", { ctrlKey: true }), "mod+n", true)).toBe(false);
    expect(matchesCombo(key("n", { metaKey: true }), "mod+n", true)).toBe(true);
  });
});

describe("recording a key press", () => {
  it.each([
    [key("Control", ctrl), { refused: "none" }],
    [key("F5"), { refused: "not-allowed" }],
    [key("F11", ctrl), { refused: "not-allowed" }],
    [key("Tab"), { refused: "not-allowed" }],
    [key("Tab", { shiftKey: true }), { refused: "not-allowed" }],
    [key("Tab", ctrl), { combo: "mod+tab" }],
    [key("a"), { refused: "need-modifier" }],
    [key("F3", ctrl), { refused: "none" }],
    [key("N", { ctrlKey: true, shiftKey: true }), { combo: "shift+mod+n" }],
    [key("+", { ctrlKey: true, shiftKey: true }), { combo: "mod+=" }],
    [key("!", { ctrlKey: true, altKey: true, shiftKey: true }), { combo: "alt+shift+mod+1" }],
    [key("a", { shiftKey: true }), { combo: "shift+a" }],
  ])("%j records %j", (event, expected) => {
    expect(recordCombo(event, false)).toEqual(expected);
  });

  it("orders ctrl, alt, shift, mod on a Mac", () => {
    expect(recordCombo(key("k", { ctrlKey: true, metaKey: true, altKey: true, shiftKey: true }), true)).toEqual({
      combo: "ctrl+alt+shift+mod+k",
    });
  });
});

describe("key caps", () => {
  it.each([
    ["mod+shift+backslash", false, ["Ctrl", "Shift", "\\"]],
    ["alt+mod+arrowup", false, ["Alt", "Ctrl", "↑"]],
    ["mod+=", false, ["Ctrl", "+"]],
    ["mod+escape", false, ["Ctrl", "Esc"]],
    ["ctrl+alt+shift+mod+enter", true, ["⌃", "⌥", "⇧", "⌘", "⏎"]],
    ["mod+k", true, ["⌘", "K"]],
  ] as const)("%s (Mac: %s)", (combo, mac, caps) => {
    expect(keyCaps(combo, mac)).toEqual(caps);
  });
});

describe("bindings", () => {
  it("without overrides every id has its platform default", () => {
    const linux = effectiveBindings([], false);
    expect(Object.keys(linux)).toHaveLength(SHORTCUTS.length);
    expect(linux["global.quick-voice"]).toBe("alt+mod+v");
    expect(effectiveBindings([], true)["global.quick-voice"]).toBe("ctrl+mod+v");
  });

  it("takes overrides of known ids only", () => {
    const map = effectiveBindings(
      [
        { id: "global.new-memo", keyCombo: "alt+mod+n" },
        { id: "nope", keyCombo: "mod+q" },
      ],
      false,
    );
    expect(map["global.new-memo"]).toBe("alt+mod+n");
    expect(map).not.toHaveProperty("nope");
  });

  it("a binding equal to the platform default removes the override", () => {
    const current = [
      { id: "global.new-memo", keyCombo: "alt+mod+n" },
      { id: "editor.bold", keyCombo: "alt+mod+b" },
    ];
    expect(withBinding(current, "global.new-memo", "n+mod", false)).toEqual([{ id: "editor.bold", keyCombo: "alt+mod+b" }]);
    expect(withBinding([], "global.new-memo", "alt+mod+m", false)).toEqual([{ id: "global.new-memo", keyCombo: "alt+mod+m" }]);
    expect(() => withBinding([], "global.nothing", "mod+q")).toThrow("unknown shortcut id: global.nothing");
  });
});

describe("one key press while recording", () => {
  const entry = shortcutEntry("global.new-memo")!;
  const bindings = effectiveBindings([], false);
  const step = (event: ReturnType<typeof key>, map = bindings) => recorderStep(event, entry, map, SHORTCUTS, false);

  it("reports a combination another entry of the scope holds, naming it", () => {
    expect(step(key("N", { ctrlKey: true, shiftKey: true }))).toEqual({ kind: "conflict", with: shortcutEntry("global.quick-memo") });
  });

  it("lets an editor combination be reused by a global one", () => {
    expect(step(key("b", ctrl))).toEqual({ kind: "save", combo: "mod+b" });
  });

  it.each([
    [key("Escape"), { kind: "cancel" }],
    [key("Control", ctrl), { kind: "wait" }],
    [key("F11"), { kind: "message", key: "shortcuts.key-not-allowed" }],
    [key("q"), { kind: "message", key: "shortcuts.need-modifier" }],
    [key("Backspace"), { kind: "reset" }],
  ])("%j → %j", (event, expected) => {
    expect(step(event)).toEqual(expected);
  });

  it("Backspace or Delete on a changed entry saves its default", () => {
    const changed = effectiveBindings([{ id: "global.new-memo", keyCombo: "alt+mod+n" }], false);
    expect(step(key("Delete"), changed)).toEqual({ kind: "reset", combo: "mod+n" });
    expect(step(key("Backspace", ctrl), changed)).toEqual({ kind: "save", combo: "mod+backspace" });
  });
});
