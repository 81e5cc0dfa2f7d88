// The narrow layout's calendar: month grids of whole weeks, the week of a day, the month offset of a
// day, the marks of each day and the label under its number.
import { addDays, clampedDate, dateOnly, dateParts, formatLocalDate, parseStrictDate, weekdayOf } from "../dates";
import { holidayName } from "../holidays";
import { lunarLabel } from "../lunar";
import type { TodoItem } from "../todo-items";

export interface CalendarCell {
  date: string;
  outside: boolean;
}

/** The days of the week (Sunday to Saturday) holding `date`. */
export function weekCells(date: string): CalendarCell[] {
  const sunday = addDays(date, -weekdayOf(date));
  const month = date.slice(0, 7);
  return Array.from({ length: 7 }, (_, i) => {
    const day = addDays(sunday, i);
    return { date: day, outside: day.slice(0, 7) !== month };
  });
}

/** Whole weeks from the Sunday on or before the 1st to the Saturday on or after the month's last day. */
export function monthCells(year: number, month: number): CalendarCell[] {
  const first = clampedDate(year, month, 1);
  const last = clampedDate(year, month, 31);
  const start = addDays(first, -weekdayOf(first));
  const end = addDays(last, 6 - weekdayOf(last));
  const cells: CalendarCell[] = [];
  for (let day = start; day <= end; day = addDays(day, 1)) cells.push({ date: day, outside: day.slice(0, 7) !== first.slice(0, 7) });
  return cells;
}

/** Months from the current month to the month of `date`. */
export function monthOffset(date: string, now: Date): number {
  const a = dateParts(formatLocalDate(now));
  const b = dateParts(date);
  return (b.year - a.year) * 12 + (b.month - a.month);
}

/** Year and month (1 to 12) of the month `offset` months from the current one. */
export function offsetMonth(offset: number, now: Date): { year: number; month: number } {
  const { year, month } = dateParts(clampedDate(now.getFullYear(), now.getMonth() + 1 + offset, 1));
  return { year, month };
}

export interface DayStats {
  count: number;
  done: number;
  overdue: boolean;
}

/** Per date: open and closed items dated on it (dropped ones skipped), and whether an open one is overdue there. */
export function calendarDayStats(items: readonly TodoItem[], now: Date): Map<string, DayStats> {
  const today = formatLocalDate(now);
  const stats = new Map<string, DayStats>();
  for (const item of items) {
    if (item.checked && item.cancelled !== undefined) continue;
    const dates = new Set([item.due, item.scheduled, item.start].filter((d): d is string => d !== undefined).map(dateOnly));
    if (item.checked && item.done !== undefined) dates.add(dateOnly(item.done));
    for (const date of dates) {
      const entry = stats.get(date) ?? { count: 0, done: 0, overdue: false };
      if (item.checked) entry.done += 1;
      else {
        entry.count += 1;
        if (item.due !== undefined && dateOnly(item.due) === date && date < today) entry.overdue = true;
      }
      stats.set(date, entry);
    }
  }
  return stats;
}

/** Solar terms of the years the table holds, by "MM-DD". */
export const SOLAR_TERMS: Readonly<Record<number, Readonly<Record<string, string>>>> = {
  2026: {
    "01-05": "小寒",
    "01-20": "大寒",
    "02-04": "立春",
    "02-18": "雨水",
    "03-05": "惊蛰",
    "03-20": "春分",
    "04-05": "清明",
    "04-20": "谷雨",
    "05-05": "立夏",
    "05-21": "小满",
    "06-05": "芒种",
    "06-21": "夏至",
    "07-07": "小暑",
    "07-23": "大暑",
    "08-07": "立秋",
    "08-23": "处暑",
    "09-07": "白露",
    "09-23": "秋分",
    "10-08": "寒露",
    "10-23": "霜降",
    "11-07": "立冬",
    "11-22": "小雪",
    "12-07": "大雪",
    "12-22": "冬至",
  },
  2027: {
    "01-05": "小寒",
    "01-20": "大寒",
    "02-04": "立春",
    "02-19": "雨水",
    "03-06": "惊蛰",
    "03-21": "春分",
    "04-05": "清明",
    "04-20": "谷雨",
    "05-06": "立夏",
    "05-21": "小满",
    "06-06": "芒种",
    "06-21": "夏至",
    "07-07": "小暑",
    "07-23": "大暑",
    "08-08": "立秋",
    "08-23": "处暑",
    "09-08": "白露",
    "09-23": "秋分",
    "10-08": "寒露",
    "10-23": "霜降",
    "11-07": "立冬",
    "11-22": "小雪",
    "12-07": "大雪",
    "12-22": "冬至",
  },
};

export interface DayLabel {
  text: string;
  kind: "festival" | "term" | "monthStart" | "day";
}

/** A holiday's name, else the solar term, else the lunar day (festival or month start flagged). */
export function calendarDayLabel(date: string, traditional: boolean): DayLabel | null {
  const holiday = holidayName(date, traditional);
  if (holiday) return { text: holiday, kind: "festival" };
  const term = SOLAR_TERMS[Number(date.slice(0, 4))]?.[date.slice(5, 10)];
  if (term) return { text: term, kind: "term" };
  const time = parseStrictDate(date);
  if (!time) return null;
  time.setHours(12);
  const lunar = lunarLabel(time, traditional);
  if (!lunar) return null;
  return { text: lunar.text, kind: lunar.festival ? "festival" : lunar.monthStart ? "monthStart" : "day" };
}

/** Whether the interface language asks for traditional Chinese names. */
export const isTraditionalTag = (tag: string): boolean => /^zh-(hant|tw|hk|mo)\b/i.test(tag);
