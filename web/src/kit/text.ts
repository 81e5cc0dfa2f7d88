// Text lookup: `useT` answers the lookup function of the current interface language.
import { useTranslation } from "react-i18next";
import { i18n } from "./i18n";

export function useT() {
  return useTranslation(undefined, { i18n }).t;
}

/** The lookup for code outside components (toasts raised from plain functions). */
export const t = (key: string, options?: Record<string, unknown>): string => i18n.t(key, options) as string;
