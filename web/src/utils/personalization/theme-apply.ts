// How a skin reaches the document and local storage, and the following of the system's dark mode.
import { readStored, writeStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";
import { isDarkSkin, resolveLegacyPreference, skinFor, type Appearance, type ThemePreference } from "./theme-catalog";

const DARK_QUERY = "(prefers-color-scheme: dark)";

/** The system's dark mode; false where media queries are unavailable. */
export function systemIsDark(): boolean {
  try {
    return typeof matchMedia === "function" && matchMedia(DARK_QUERY).matches;
  } catch {
    return false;
  }
}

/** Sets `data-theme` and `color-scheme` on the root element and remembers whether the skin is dark. */
export function applySkin(skin: string, root: HTMLElement = document.documentElement): void {
  root.setAttribute("data-theme", skin);
  root.style.colorScheme = isDarkSkin(skin) ? "dark" : "light";
  writeStored(STORAGE_KEYS.resolvedDark, isDarkSkin(skin) ? "1" : "0");
}

/** Applies a theme and appearance without storing them (previews, undo). */
export function applyThemeChoice(theme: string, appearance: Appearance, systemDark = systemIsDark()): void {
  applySkin(skinFor(theme, appearance, systemDark));
}

/** Stores the theme and appearance, then applies the skin for the current system mode. */
export function setThemePreference(theme: string, appearance: Appearance): void {
  writeStored(STORAGE_KEYS.theme, theme);
  writeStored(STORAGE_KEYS.appearance, appearance);
  applyThemeChoice(theme, appearance);
}

export const storedThemeValue = () => readStored(STORAGE_KEYS.theme);
export const storedAppearance = () => readStored(STORAGE_KEYS.appearance);

/** The stored pair, normalised. */
export function storedPreference(): ThemePreference {
  return resolveLegacyPreference(storedThemeValue(), storedAppearance());
}

/** Whether the user follows the system: stored appearance "system", or none stored and no theme (or "system"). */
export function followsSystemAppearance(): boolean {
  const appearance = storedAppearance();
  if (appearance !== null) return appearance === "system";
  const theme = storedThemeValue();
  return theme === null || theme === "system";
}

/** The module-start application: on the desktop, "system" uses the last resolved mode when stored. */
export function applyStoredTheme(desktop: boolean): void {
  const { theme, appearance } = storedPreference();
  const resolved = readStored(STORAGE_KEYS.resolvedDark);
  const cached = desktop && appearance === "system" && (resolved === "1" || resolved === "0");
  applyThemeChoice(theme, appearance, cached ? resolved === "1" : systemIsDark());
}
