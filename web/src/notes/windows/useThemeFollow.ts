// Follows a theme chosen in another window: on every storage change and window focus, the stored
// theme is applied again.
import { useEffect } from "react";
import { applyThemeChoice, storedPreference, storedThemeValue } from "../../utils/personalization";

export function useThemeFollow(active: boolean): void {
  useEffect(() => {
    if (!active) return;
    const apply = () => {
      if (!storedThemeValue()) return;
      const { theme, appearance } = storedPreference();
      applyThemeChoice(theme, appearance);
    };
    window.addEventListener("storage", apply);
    window.addEventListener("focus", apply);
    return () => {
      window.removeEventListener("storage", apply);
      window.removeEventListener("focus", apply);
    };
  }, [active]);
}
