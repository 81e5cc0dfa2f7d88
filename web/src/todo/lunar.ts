// Chinese lunisolar dates from the platform's Chinese calendar, with the festival, month and day
// names the to-do calendar shows.
import { addDays, formatLocalDate, parseStrictDate } from "./dates";

export interface LunarDate {
  month: number;
  leap: boolean;
  day: number;
}

export interface LunarLabel {
  text: string;
  festival: boolean;
  monthStart: boolean;
}

/** Lunar "month-day" of a non-leap month → [simplified, traditional]. */
export const LUNAR_FESTIVALS: Readonly<Record<string, readonly [string, string]>> = {
  "1-1": ["春节", "春節"],
  "1-15": ["元宵", "元宵"],
  "5-5": ["端午", "端午"],
  "7-7": ["七夕", "七夕"],
  "8-15": ["中秋", "中秋"],
  "9-9": ["重阳", "重陽"],
};
const NEW_YEARS_EVE = "除夕";

const MONTH_NAMES = ["正", "二", "三", "四", "五", "六", "七", "八", "九", "十", "冬", "腊"];
const DIGITS = ["", "一", "二", "三", "四", "五", "六", "七", "八", "九"];

let formatter: Intl.DateTimeFormat | null | undefined;

/** The Chinese-calendar formatter, made once; null when the platform lacks that calendar. */
function lunarFormatter(): Intl.DateTimeFormat | null {
  if (formatter !== undefined) return formatter;
  try {
    const made = new Intl.DateTimeFormat("en-u-ca-chinese", { year: "numeric", month: "numeric", day: "numeric" });
    formatter = made.resolvedOptions().calendar === "chinese" ? made : null;
  } catch {
    formatter = null;
  }
  return formatter;
}

/** The lunar month, leap flag and day of the time's local date, or null without the Chinese calendar. */
export function lunarDate(time: Date): LunarDate | null {
  const format = lunarFormatter();
  if (!format) return null;
  let month = "";
  let day = "";
  for (const part of format.formatToParts(time)) {
    if (part.type === "month") month = part.value;
    else if (part.type === "day") day = part.value;
  }
  // A leap month carries a marker after its number ("6bis").
  const m = /^(\d+)(.*)$/.exec(month);
  if (!m || !/^\d+$/.test(day)) return null;
  return { month: Number(m[1]), leap: m[2] !== "", day: Number(day) };
}

/** The lunar date of a "YYYY-MM-DD" day (taken at local noon), or null. */
export function lunarDateOfDay(date: string): LunarDate | null {
  const time = parseStrictDate(date);
  if (!time) return null;
  time.setHours(12);
  return lunarDate(time);
}

export function lunarDayName(day: number): string {
  if (day === 10) return "初十";
  if (day === 20) return "二十";
  if (day === 30) return "三十";
  const prefix = day < 10 ? "初" : day < 20 ? "十" : "廿";
  return prefix + DIGITS[day % 10];
}

function monthName(lunar: LunarDate, traditional: boolean): string {
  const name = `${lunar.leap ? "闰" : ""}${MONTH_NAMES[lunar.month - 1] ?? ""}月`;
  return traditional ? name.replace("腊", "臘").replace("闰", "閏") : name;
}

/** The label of a calendar day cell: a festival, the month's name on its first day, else the day's name. */
export function lunarLabel(time: Date, traditional = false): LunarLabel | null {
  const lunar = lunarDate(time);
  if (!lunar) return null;
  if (!lunar.leap) {
    const festival = LUNAR_FESTIVALS[`${lunar.month}-${lunar.day}`];
    if (festival) return { text: festival[traditional ? 1 : 0], festival: true, monthStart: false };
    if (lunar.month === 12) {
      const next = lunarDateOfDay(addDays(formatLocalDate(time), 1));
      if (next && !next.leap && next.month === 1 && next.day === 1) return { text: NEW_YEARS_EVE, festival: true, monthStart: false };
    }
  }
  if (lunar.day === 1) return { text: monthName(lunar, traditional), festival: false, monthStart: true };
  return { text: lunarDayName(lunar.day), festival: false, monthStart: false };
}
