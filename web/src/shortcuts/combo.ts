// Key combination texts ("shift+mod+k"): reading keys from keyboard events, matching and recording.
import { isMacPlatform } from "./registry";

const MODIFIER_KEYS = new Set(["Control", "Shift", "Alt", "Meta", "OS", "AltGraph"]);
const NAMED: Record<string, string> = {
  Enter: "enter",
  Escape: "escape",
  Backspace: "backspace",
  Delete: "delete",
  Tab: "tab",
  " ": "space",
  Spacebar: "space",
  ArrowUp: "arrowup",
  ArrowDown: "arrowdown",
  ArrowLeft: "arrowleft",
  ArrowRight: "arrowright",
};
const CHARS: Record<string, string> = {
  "!": "1",
  "@": "2",
  "#": "3",
  $: "4",
  "%": "5",
  "^": "6",
  "&": "7",
  "*": "8",
  "(": "9",
  ")": "0",
  "+": "=",
  _: "-",
  "?": "slash",
  ",": "comma",
  ".": "period",
  "/": "slash",
  "\\": "backslash",
};
const FUNCTION_KEY = /^F\d+$/;

type KeyEventLike = Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey" | "isComposing">;

export const comboParts = (combo: string) => combo.trim().toLowerCase().split("+").filter(Boolean);

/** The key name of an event, or none (function keys). */
export function keyName(key: string): string | undefined {
  if (Object.hasOwn(NAMED, key)) return NAMED[key];
  if (Object.hasOwn(CHARS, key)) return CHARS[key];
  if ([...key].length === 1) return key.toLowerCase();
  if (FUNCTION_KEY.test(key)) return undefined;
  return key.toLowerCase();
}

const isBareModifier = (e: KeyEventLike) => MODIFIER_KEYS.has(e.key);
const modHeld = (e: KeyEventLike, mac: boolean) => (mac ? e.metaKey : e.ctrlKey);
const ctrlHeld = (e: KeyEventLike, mac: boolean) => mac && e.ctrlKey;

export function matchesCombo(e: KeyEventLike, combo: string, mac = isMacPlatform()): boolean {
  if (e.isComposing || isBareModifier(e)) return false;
  const parts = comboParts(combo);
  const last = parts.at(-1);
  if (last === undefined || keyName(e.key) !== last) return false;
  const has = (m: string) => parts.slice(0, -1).includes(m);
  if (has("mod") !== modHeld(e, mac) || has("ctrl") !== ctrlHeld(e, mac) || has("alt") !== e.altKey) return false;
  return last === "=" || has("shift") === e.shiftKey;
}

/** "none" records nothing and says nothing (a bare modifier, composition, a key without a name). */
export type Recorded = { combo: string } | { refused: "not-allowed" | "need-modifier" | "none" };

/** The combination an event records, or why it records none. */
export function recordCombo(e: KeyEventLike, mac = isMacPlatform()): Recorded {
  if (e.isComposing || isBareModifier(e)) return { refused: "none" };
  if (e.key === "F5" || e.key === "F11") return { refused: "not-allowed" };
  const mod = modHeld(e, mac);
  const ctrl = ctrlHeld(e, mac);
  if (e.key === "Tab" && !mod && !ctrl && !e.altKey) return { refused: "not-allowed" };
  const key = keyName(e.key);
  if (key === undefined) return { refused: "none" };
  if (!mod && !ctrl && !e.altKey && !e.shiftKey) return { refused: "need-modifier" };
  const parts: string[] = [];
  if (ctrl) parts.push("ctrl");
  if (e.altKey) parts.push("alt");
  if (e.shiftKey && key !== "=") parts.push("shift");
  if (mod) parts.push("mod");
  if (parts.length === 0) return { refused: "need-modifier" };
  return { combo: [...parts, key].join("+") };
}

/** The same parts in any order. */
export function sameCombo(a: string, b: string): boolean {
  const pa = comboParts(a).sort();
  const pb = comboParts(b).sort();
  return pa.length === pb.length && pa.every((p, i) => p === pb[i]);
}
