// The to-do model's dates: local calendar days written "YYYY-MM-DD", and times "HH:MM".

const DATE_TEXT = /^(\d{4})-(\d{2})-(\d{2})$/;
const MS_PER_DAY = 86_400_000;

const pad2 = (n: number) => String(n).padStart(2, "0");

/** The first ten characters: the date part of a date with a time. */
export const dateOnly = (text: string): string => text.slice(0, 10);

/** The parts before and after the first blank; "" for a missing part. */
export function splitDateTime(text: string): { date: string; time: string } {
  const blank = text.indexOf(" ");
  return blank < 0 ? { date: text, time: "" } : { date: text.slice(0, blank), time: text.slice(blank + 1) };
}

/** Local midnight of a "YYYY-MM-DD" text, or null; out-of-range numbers roll over. */
export function parseLocalDate(text: string): Date | null {
  const m = DATE_TEXT.exec(text);
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : null;
}

/** The local date of a time as "YYYY-MM-DD". */
export function formatLocalDate(time: Date): string {
  return `${String(time.getFullYear()).padStart(4, "0")}-${pad2(time.getMonth() + 1)}-${pad2(time.getDate())}`;
}

/** As parseLocalDate, but null for a date that does not exist (2026-02-30). */
export function parseStrictDate(text: string): Date | null {
  const date = parseLocalDate(text);
  return date && formatLocalDate(date) === text ? date : null;
}

/** Local noon of a real date: day arithmetic there never crosses a day through a daylight-saving change. */
function noonOf(text: string): Date | null {
  const date = parseStrictDate(text);
  if (date) date.setHours(12);
  return date;
}

/** The date n days later (n may be negative); an invalid date is returned unchanged. */
export function addDays(text: string, n: number): string {
  const date = noonOf(text);
  if (!date) return text;
  date.setDate(date.getDate() + n);
  return formatLocalDate(date);
}

/** Whole calendar days from a to b (negative when b is earlier); 0 when either is invalid. */
export function daysBetween(a: string, b: string): number {
  const from = parseStrictDate(a);
  const to = parseStrictDate(b);
  if (!from || !to) return 0;
  return Math.round(
    (Date.UTC(to.getFullYear(), to.getMonth(), to.getDate()) - Date.UTC(from.getFullYear(), from.getMonth(), from.getDate())) / MS_PER_DAY,
  );
}

/** The weekday of a real date, 0 (Sunday) to 6, or -1. */
export function weekdayOf(text: string): number {
  return noonOf(text)?.getDay() ?? -1;
}

/** The number of days of a month (1 to 12) of a year. */
export const daysInMonth = (year: number, month: number): number => new Date(year, month, 0).getDate();

/** "YYYY-MM-DD" of a year, month (1 to 12, may run over into later years) and day, the day cut to the month's length. */
export function clampedDate(year: number, month: number, day: number): string {
  const y = year + Math.floor((month - 1) / 12);
  const m = ((((month - 1) % 12) + 12) % 12) + 1;
  return `${String(y).padStart(4, "0")}-${pad2(m)}-${pad2(Math.min(day, daysInMonth(y, m)))}`;
}

/** Year, month (1 to 12) and day of a "YYYY-MM-DD" text. */
export function dateParts(text: string): { year: number; month: number; day: number } {
  return { year: Number(text.slice(0, 4)), month: Number(text.slice(5, 7)), day: Number(text.slice(8, 10)) };
}

/** The real date of a year, month and day, or null when that day does not exist. */
export function realDate(year: number, month: number, day: number): string | null {
  const text = `${String(year).padStart(4, "0")}-${pad2(month)}-${pad2(day)}`;
  return parseStrictDate(text) ? text : null;
}

/** The local calendar days from today to a date, counted between local midnights (rounded). */
export function dayDifference(date: string, now: Date): number {
  return daysBetween(formatLocalDate(now), dateOnly(date));
}
