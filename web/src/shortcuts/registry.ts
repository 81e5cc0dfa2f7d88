// Every keyboard shortcut of the interface: its id, scope, built-in combination and the combination
// used off the Mac where that differs. Labels are "shortcuts." followed by the id.

export type ShortcutScope = "editor" | "global";

export interface ShortcutEntry {
  id: string;
  scope: ShortcutScope;
  combo: string;
  /** The combination wherever the platform is not a Mac, when it differs. */
  other?: string;
  /** The label key of a note telling why the combination off the Mac differs, shown there. */
  otherNote?: string;
}

const editor = (id: string, combo: string, other?: string): ShortcutEntry => ({ id: `editor.${id}`, scope: "editor", combo, other });
const global = (id: string, combo: string, other?: string): ShortcutEntry => ({ id: `global.${id}`, scope: "global", combo, other });

export const SHORTCUTS: readonly ShortcutEntry[] = [
  editor("bold", "mod+b"),
  editor("italic", "mod+i"),
  editor("underline", "mod+u"),
  editor("link", "shift+mod+k"),
  editor("save", "mod+enter"),
  editor("find", "mod+f"),
  ...[1, 2, 3, 4, 5, 6].map((n) => editor(`heading${n}`, `alt+mod+${n}`)),
  editor("bullet-list", "alt+mod+l"),
  editor("ordered-list", "alt+shift+mod+l"),
  editor("todo", "mod+t"),
  editor("quote", "shift+mod+t"),
  editor("table", "alt+mod+t"),
  editor("hr", "alt+mod+s"),
  editor("inline-code", "alt+mod+c"),
  // Off the Mac the input method takes Ctrl+Shift+U (Unicode entry) before the page sees it.
  { ...editor("strike", "shift+mod+u", "shift+mod+x"), otherNote: "shortcuts.strike-note" },
  editor("highlight", "ctrl+mod+h", "alt+mod+h"),
  editor("code-block", "ctrl+mod+c", "alt+shift+mod+c"),
  editor("paste-plain", "shift+mod+v"),
  editor("copy-markdown", "shift+mod+c"),
  editor("toggle-toolbar", "shift+mod+y"),
  editor("toggle-source", "mod+slash"),
  editor("toggle-focus", "alt+mod+f"),
  // Off the Mac the Ctrl key reads as "mod", so "ctrl+alt+t" could never be typed and "alt+mod+t"
  // belongs to the table: this free combination takes its place.
  editor("toggle-typewriter", "ctrl+mod+t", "alt+shift+mod+t"),
  editor("body", "alt+mod+d"),
  editor("date-datetime", "shift+mod+7"),
  editor("date-date", "shift+mod+8"),
  editor("date-month-day", "shift+mod+9"),
  editor("date-time", "shift+mod+0"),
  global("new-memo", "mod+n"),
  global("quick-memo", "mod+shift+n"),
  global("quick-voice", "ctrl+mod+v", "alt+mod+v"),
  global("font-increase", "mod+="),
  global("font-decrease", "mod+-"),
  global("font-reset", "mod+0"),
  global("sidebar-toggle", "mod+backslash"),
  global("open-settings", "mod+comma"),
  global("open-keyboard-shortcuts-help", "shift+slash"),
  global("reload", "mod+r"),
  global("sync-now", "mod+s"),
  global("print", "mod+p"),
  global("go-home", "mod+shift+h"),
  global("app-lock", "mod+shift+l"),
  global("search-focus", "mod+k"),
];

const BY_ID = new Map(SHORTCUTS.map((e) => [e.id, e]));

export const shortcutEntry = (id: string): ShortcutEntry | undefined => BY_ID.get(id);

export const shortcutLabelKey = (id: string) => `shortcuts.${id}`;

/** A Mac: the navigator's platform names a Mac, iPhone, iPod or iPad. */
export function isMacPlatform(platform = typeof navigator === "undefined" ? "" : navigator.platform): boolean {
  return /mac|iphone|ipod|ipad/i.test(platform);
}

/** The entry's combination on this platform. */
export function platformDefault(entry: ShortcutEntry, mac = isMacPlatform()): string {
  return !mac && entry.other ? entry.other : entry.combo;
}
