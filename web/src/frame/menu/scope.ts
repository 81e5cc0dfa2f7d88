// Which window a menu action belongs to.

export type ActionScope = "window" | "app-quiet" | "app";

/** Run by the shell itself. */
export const NATIVE_MENU_ACTIONS = ["new-quick-memo", "toggle-fullscreen", "help-docs", "toggle-quick-memo-window", "exit-app"] as const;

const WINDOW = new Set([
  "toggle-fullscreen",
  "refresh-window",
  "print",
  "export-current-html",
  "export-current-docx",
  "export-current-epub",
  "export-current-pdf",
  "export-current-markdown",
]);
const APP_QUIET = new Set([
  "appearance-system",
  "appearance-light",
  "appearance-dark",
  "font-increase",
  "font-decrease",
  "font-reset",
  "website",
]);

export function scopeOfAction(action: string): ActionScope {
  if (action.startsWith("editor.") || WINDOW.has(action)) return "window";
  return APP_QUIET.has(action) ? "app-quiet" : "app";
}
