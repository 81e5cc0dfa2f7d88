// The language and theme selects under the sign-up and administrator pages.
import { useState } from "react";
import { LOCALES, i18n, languageDisplayName, setInterfaceLanguage } from "../kit/i18n";
import { useT } from "../kit";
import { setThemePreference, storedPreference, THEME_CATALOG } from "../utils/personalization";

export function AuthFooter({ className }: { className?: string }) {
  const t = useT();
  const [theme, setTheme] = useState(() => storedPreference().theme);
  return (
    <footer className={["signin-footer", className].filter(Boolean).join(" ")}>
      <select
        className="signin-select"
        aria-label="Select language"
        value={i18n.language}
        onChange={(e) => void setInterfaceLanguage(e.target.value)}
      >
        <option value="" disabled>
          Select language
        </option>
        {LOCALES.map((code) => (
          <option key={code} value={code}>
            {languageDisplayName(code)}
          </option>
        ))}
      </select>
      <select
        className="signin-select"
        aria-label={t("setting.preference-section.theme")}
        value={theme}
        onChange={(e) => {
          setTheme(e.target.value);
          setThemePreference(e.target.value, storedPreference().appearance);
        }}
      >
        <option value="" disabled>
          {t("setting.preference-section.theme")}
        </option>
        {THEME_CATALOG.map((entry) => (
          <option key={entry.id} value={entry.id}>
            {t(entry.labelKey)}
          </option>
        ))}
      </select>
    </footer>
  );
}
