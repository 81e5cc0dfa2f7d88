// The number and date texts of the statistics.
import { formatterCache } from "../../kit";
import { parseLocalDate } from "../dates";

/** An integer unchanged, any other number with one decimal. */
export const formatStatNumber = (value: number): string => (Number.isInteger(value) ? String(value) : value.toFixed(1));

/** A share as a whole per cent (halves upward), "<1%" for a share above 0 below 1 per cent, "0%" of nothing. */
export function formatShare(part: number, total: number): string {
  if (total === 0) return "0%";
  const pct = (part / total) * 100;
  if (pct > 0 && pct < 1) return "<1%";
  return `${Math.round(pct)}%`;
}

/** A whole per cent, halves upward. */
export const wholePercent = (value: number): number => Math.round(value);

const FORMATS = {
  short: formatterCache({ month: "short", day: "numeric" }),
  full: formatterCache({ year: "numeric", month: "long", day: "numeric", weekday: "short" }),
  month: formatterCache({ month: "short" }),
  monthLong: formatterCache({ year: "numeric", month: "long" }),
  weekday: formatterCache({ weekday: "short" }),
  narrow: formatterCache({ weekday: "narrow" }),
};
export type StatDateFormat = keyof typeof FORMATS;

/** A day key written in the interface language. */
export function formatStatDate(day: string, format: StatDateFormat, locale: string): string {
  const date = parseLocalDate(day);
  return date ? FORMATS[format](locale).format(date) : day;
}
