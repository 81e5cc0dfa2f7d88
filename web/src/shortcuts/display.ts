// A combination as key caps: one text per part, in the platform's own notation.
import { comboParts } from "./combo";
import { isMacPlatform } from "./registry";

const ARROWS: Record<string, string> = { arrowup: "↑", arrowdown: "↓", arrowleft: "←", arrowright: "→" };
const COMMON: Record<string, string> = { comma: ",", period: ".", slash: "/", backslash: "\\", "=": "+", space: "Space", ...ARROWS };
const OTHER: Record<string, string> = {
  ...COMMON,
  mod: "Ctrl",
  ctrl: "Ctrl",
  shift: "Shift",
  alt: "Alt",
  enter: "Enter",
  escape: "Esc",
  backspace: "Backspace",
  delete: "Delete",
  tab: "Tab",
};
const MAC: Record<string, string> = {
  ...COMMON,
  mod: "⌘",
  shift: "⇧",
  alt: "⌥",
  ctrl: "⌃",
  enter: "⏎",
  escape: "⎋",
  backspace: "⌫",
  delete: "⌦",
  tab: "⇥",
};

export function keyCaps(combo: string, mac = isMacPlatform()): string[] {
  const table = mac ? MAC : OTHER;
  return comboParts(combo).map((p) => (Object.hasOwn(table, p) ? table[p]! : p.toUpperCase()));
}
