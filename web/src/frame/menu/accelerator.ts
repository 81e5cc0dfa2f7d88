// A user's key combination ("mod+shift+n") in the shell's accelerator syntax and as shown on a Mac.

const ACCELERATOR: Record<string, string> = {
  mod: "CommandOrControl",
  shift: "Shift",
  alt: "Alt",
  ctrl: "Ctrl",
  "=": "NumpadAdd",
  comma: "Comma",
  period: "Period",
  slash: "Slash",
  backslash: "Backslash",
  enter: "Enter",
  escape: "Escape",
  backspace: "Backspace",
  delete: "Delete",
  tab: "Tab",
  space: "Space",
  arrowup: "Up",
  arrowdown: "Down",
  arrowleft: "Left",
  arrowright: "Right",
};

const DISPLAY: Record<string, string> = {
  mod: "⌘",
  shift: "⇧",
  alt: "⌥",
  ctrl: "⌃",
  comma: ",",
  period: ".",
  slash: "/",
  backslash: "\\",
  "=": "+",
  enter: "⏎",
  space: "Space",
};

const parts = (combo: string) => combo.trim().toLowerCase().split("+").filter(Boolean);

export function accelerator(combo: string): string {
  return parts(combo)
    .map((p) => {
      if (Object.hasOwn(ACCELERATOR, p)) return ACCELERATOR[p]!;
      if (p.length === 1) return p.toUpperCase();
      return p.charAt(0).toUpperCase() + p.slice(1);
    })
    .join("+");
}

export function display(combo: string): string {
  return parts(combo)
    .map((p) => (Object.hasOwn(DISPLAY, p) ? DISPLAY[p]! : p.toUpperCase()))
    .join("");
}
