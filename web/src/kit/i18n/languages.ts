// The interface languages and the rules that map any language code onto one of them.
import { readStored } from "../storage";
import { STORAGE_KEYS } from "../storage-keys";

export const LOCALES = ["zh-Hans", "zh-Hant", "en"] as const;
export type Locale = (typeof LOCALES)[number];
export const DEFAULT_LOCALE: Locale = "zh-Hans";

/** The fallback table handed to the lookup library. */
export const FALLBACK_LANGUAGES: Record<string, string[]> = {
  "zh-HK": ["zh-Hant", "en"],
  "zh-TW": ["zh-Hant", "en"],
  zh: ["zh-Hans", "en"],
  default: ["zh-Hans"],
};

export function isSupportedLocale(code: unknown): code is Locale {
  return typeof code === "string" && (LOCALES as readonly string[]).includes(code);
}

/** The supported language a code stands for: itself, its fallback table entry, its first two letters, or the default. */
export function normalizeLocale(code: string): Locale {
  if (isSupportedLocale(code)) return code;
  if (code !== "default" && Object.hasOwn(FALLBACK_LANGUAGES, code)) return FALLBACK_LANGUAGES[code]![0] as Locale;
  const prefix = code.slice(0, 2);
  if (isSupportedLocale(prefix)) return prefix;
  return LOCALES.find((l) => l.slice(0, 2) === prefix) ?? (FALLBACK_LANGUAGES.default![0] as Locale);
}

/** The stored interface language, or none when the stored value is not a supported language. */
export function storedLocale(): Locale | undefined {
  const value = readStored(STORAGE_KEYS.locale);
  return isSupportedLocale(value) ? value : undefined;
}

/** The language's own name, first letter upper-cased; the code itself when the service fails. */
export function languageDisplayName(code: string): string {
  try {
    const name = new Intl.DisplayNames([code], { type: "language" }).of(code);
    if (!name) return code;
    return name.charAt(0).toUpperCase() + name.slice(1);
  } catch {
    return code;
  }
}
