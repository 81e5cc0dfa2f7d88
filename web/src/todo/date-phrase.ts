// Date phrases of quick add, in Chinese words and numeric forms, read against today's local date.
import { addDays, clampedDate, dateParts, daysInMonth, formatLocalDate, realDate, weekdayOf } from "./dates";

const FIXED_OFFSETS: Readonly<Record<string, number>> = {
  今天: 0,
  明天: 1,
  后天: 2,
  大后天: 3,
  一周后: 7,
  两周后: 14,
  今晚: 0,
  明早: 1,
};

/** Weekday characters → 0 (Sunday) to 6. */
export const WEEKDAY_CHARS: Readonly<Record<string, number>> = { 一: 1, 二: 2, 三: 3, 四: 4, 五: 5, 六: 6, 日: 0, 天: 0 };
export const NUMERAL_CHARS: Readonly<Record<string, number>> = {
  一: 1,
  两: 2,
  二: 2,
  三: 3,
  四: 4,
  五: 5,
  六: 6,
  七: 7,
  八: 8,
  九: 9,
  十: 10,
};

const NEXT_WEEK = /^下周([一二三四五六日天])$/;
const THIS_WEEKDAY = /^(?:周|星期)([一二三四五六日天])$/;
const DAYS_LATER = /^(\d+|[一两二三四五六七八九十])天后$/;
const MONTH_DAY = /^(\d{1,2})月(\d{1,2})[日号]$/;
const DAY_ONLY = /^(\d{1,2})[日号]$/;
const NUMERIC = /^(?:(\d{4})-)?(\d{1,2})-(\d{1,2})$/;

const mondayOffset = (day: number) => (day + 6) % 7;

function readPhrase(phrase: string, today: string): string | null {
  const fixed = FIXED_OFFSETS[phrase];
  if (fixed !== undefined) return addDays(today, fixed);
  const { year, month, day } = dateParts(today);
  if (phrase === "下个月") return clampedDate(year, month + 1, day);
  if (phrase === "月底") return clampedDate(year, month, 31);
  const weekday = weekdayOf(today);
  let m = NEXT_WEEK.exec(phrase);
  if (m) {
    const toMonday = (8 - weekday) % 7 || 7;
    return addDays(today, toMonday + mondayOffset(WEEKDAY_CHARS[m[1]!]!));
  }
  if ((m = THIS_WEEKDAY.exec(phrase))) return addDays(today, (WEEKDAY_CHARS[m[1]!]! - weekday + 7) % 7 || 7);
  if ((m = DAYS_LATER.exec(phrase))) {
    const n = NUMERAL_CHARS[m[1]!] ?? Number(m[1]);
    return n > 0 ? addDays(today, n) : null;
  }
  if ((m = MONTH_DAY.exec(phrase))) {
    const [mm, dd] = [Number(m[1]), Number(m[2])];
    const thisYear = realDate(year, mm, dd);
    return thisYear !== null && thisYear >= today ? thisYear : realDate(year + 1, mm, dd);
  }
  if ((m = DAY_ONLY.exec(phrase))) {
    const dd = Number(m[1]);
    if (dd >= day && dd <= daysInMonth(year, month)) return realDate(year, month, dd);
    const next = clampedDate(year, month + 1, 1);
    const n = dateParts(next);
    return realDate(n.year, n.month, dd);
  }
  if ((m = NUMERIC.exec(phrase))) return realDate(m[1] ? Number(m[1]) : year, Number(m[2]), Number(m[3]));
  return null;
}

/** The date a phrase names, "YYYY-MM-DD", or null. */
export function parseDatePhrase(phrase: string, now: Date): string | null {
  const text = phrase.trim();
  return text === "" ? null : readPhrase(text, formatLocalDate(now));
}
