// The shared text-lookup instance: bundles loaded on first use, the fallback chains, no escaping,
// and no language detection (the browser's language is never consulted).
import i18next, { type BackendModule } from "i18next";
import { initReactI18next } from "react-i18next";
import { writeStored } from "../storage";
import { STORAGE_KEYS } from "../storage-keys";
import { loadBundle } from "./bundles";
import { DEFAULT_LOCALE, FALLBACK_LANGUAGES, normalizeLocale, type Locale } from "./languages";

const loader: BackendModule = {
  type: "backend",
  init() {},
  read(language, _namespace, callback) {
    // A language whose texts fail to load leaves the texts of the fallback languages.
    loadBundle(normalizeLocale(language)).then((bundle) => callback(null, bundle));
  },
};

export const i18n = i18next.createInstance();
const ready = i18n
  .use(loader)
  .use(initReactI18next)
  .init({
    fallbackLng: FALLBACK_LANGUAGES,
    interpolation: { escapeValue: false },
    react: { useSuspense: false },
    returnNull: false,
  });

/** Normalises the code, stores it, switches the instance to it and answers the code used. */
export async function setInterfaceLanguage(code: string): Promise<Locale> {
  const locale = normalizeLocale(code || DEFAULT_LOCALE);
  writeStored(STORAGE_KEYS.locale, locale);
  await ready;
  await i18n.changeLanguage(locale);
  return locale;
}

/** Keeps the root element's `lang` and `dir` on the current language. */
export function followLanguageOnDocument(root: HTMLElement = document.documentElement): void {
  const apply = (lng: string) => {
    root.lang = lng;
    root.dir = "ltr";
  };
  if (i18n.language) apply(i18n.language);
  i18n.on("languageChanged", apply);
}
