// The statistics' date texts in the interface language.
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { i18n } from "../../kit/i18n";
import { formatStatDate, type StatDateFormat } from "./format";

export function useStatDate(): (day: string, format: StatDateFormat) => string {
  const { i18n: current } = useTranslation(undefined, { i18n });
  const locale = current.language;
  return useCallback((day, format) => formatStatDate(day, format, locale), [locale]);
}
