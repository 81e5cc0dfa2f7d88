// The five themes, each a light and a dark skin, and the table of older stored values.
// index.html's first-paint script repeats both tables; they must stay identical.

export type Appearance = "light" | "dark" | "system";
export const APPEARANCES: readonly Appearance[] = ["light", "dark", "system"];

export interface ThemeEntry {
  id: string;
  light: string;
  dark: string;
  labelKey: string;
}

export const THEME_CATALOG: readonly ThemeEntry[] = [
  { id: "minimal-white", light: "default", dark: "default-dark" },
  { id: "warm-paper", light: "paper", dark: "paper-dark" },
  { id: "forest", light: "forest-moss", dark: "forest-moss-dark" },
  { id: "ink-paper", light: "ink-paper", dark: "ink-paper-dark" },
  { id: "twilight-lavender", light: "twilight-lavender", dark: "twilight-lavender-dark" },
].map((e) => ({ ...e, labelKey: `setting.preference-section.theme-option.${e.id}` }));

export const DEFAULT_THEME = THEME_CATALOG[0]!.id;

export const LEGACY_THEME_DERIVATIONS: Readonly<Record<string, readonly [string, Appearance]>> = {
  "quilvane-classic": ["minimal-white", "light"],
  system: ["minimal-white", "system"],
  default: ["minimal-white", "light"],
  "default-dark": ["minimal-white", "dark"],
  midnight: ["minimal-white", "dark"],
  paper: ["warm-paper", "light"],
  "forest-moss": ["forest", "light"],
  "warm-terracotta": ["minimal-white", "light"],
};

export interface ThemePreference {
  theme: string;
  appearance: Appearance;
}

export const isAppearance = (v: unknown): v is Appearance => APPEARANCES.includes(v as Appearance);
export const isDarkSkin = (skin: string) => skin.endsWith("-dark");

/** A stored or received theme value and appearance (either may be absent) as a theme and an appearance. */
export function resolveLegacyPreference(value: string | null | undefined, appearance?: string | null): ThemePreference {
  const given = isAppearance(appearance) ? appearance : undefined;
  if (value != null && Object.hasOwn(LEGACY_THEME_DERIVATIONS, value)) {
    const [theme, legacy] = LEGACY_THEME_DERIVATIONS[value]!;
    return { theme, appearance: given ?? legacy };
  }
  for (const entry of THEME_CATALOG) {
    if (value === entry.id || value === entry.light) return { theme: entry.id, appearance: given ?? "light" };
    if (value === entry.dark) return { theme: entry.id, appearance: given ?? "dark" };
  }
  return { theme: DEFAULT_THEME, appearance: given ?? "system" };
}

function entryOf(theme: string): ThemeEntry {
  return THEME_CATALOG.find((e) => e.id === theme) ?? THEME_CATALOG[0]!;
}

export function skinFor(theme: string, appearance: Appearance, systemDark: boolean): string {
  const entry = entryOf(theme);
  return appearance === "dark" || (appearance === "system" && systemDark) ? entry.dark : entry.light;
}

/** The theme whose light or dark skin this is, else the default theme. */
export function themeOfSkin(skin: string | null | undefined): string {
  return THEME_CATALOG.find((e) => e.light === skin || e.dark === skin)?.id ?? DEFAULT_THEME;
}
