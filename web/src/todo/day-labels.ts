// Day names relative to today: Today, Tomorrow and Yesterday, else a weekday or a date in the
// interface language.
import { i18n } from "../kit/i18n";
import { formatterCache } from "../kit";
import { dayDifference, parseStrictDate } from "./dates";

const weekday = formatterCache({ weekday: "short" });
const monthDay = formatterCache({ month: "short", day: "numeric" });
const monthDayYear = formatterCache({ year: "numeric", month: "short", day: "numeric" });
const longDate = formatterCache({ year: "numeric", month: "long", day: "numeric", weekday: "long" });

type T = (key: string) => string;

function nearDay(days: number, t: T): string | null {
  if (days === 0) return t("todo.group.today");
  if (days === 1) return t("todo.day-tomorrow");
  if (days === -1) return t("todo.day-yesterday");
  return null;
}

/** Today, Tomorrow, Yesterday; a short weekday 2 to 6 days ahead; else the short month and day (with the year outside this year). */
export function shortDayLabel(date: string, now: Date, t: T, locale: string = i18n.language): string {
  const day = parseStrictDate(date.slice(0, 10));
  if (!day) return date;
  const days = dayDifference(date, now);
  const near = nearDay(days, t);
  if (near) return near;
  if (days >= 2 && days <= 6) return weekday(locale).format(day);
  return (day.getFullYear() === now.getFullYear() ? monthDay : monthDayYear)(locale).format(day);
}

/** Today, Tomorrow, Yesterday; else the date with year, long month, day and long weekday. */
export function longDayLabel(date: string, now: Date, t: T, locale: string = i18n.language): string {
  const day = parseStrictDate(date.slice(0, 10));
  if (!day) return date;
  return nearDay(dayDifference(date, now), t) ?? longDate(locale).format(day);
}
