// The statutory days off and make-up workdays, and the workday tests built on them.
import { addDays, parseStrictDate, weekdayOf } from "./dates";

interface HolidayYear {
  /** Days off: "MM-DD" or an inclusive range "MM-DD~MM-DD". */
  off: readonly string[];
  /** Make-up workdays (a Saturday or Sunday). */
  work: readonly string[];
  /** "MM-DD" → [simplified, traditional]. */
  names: Readonly<Record<string, readonly [string, string]>>;
}

const NAMES: HolidayYear["names"] = {
  "01-01": ["元旦", "元旦"],
  "04-05": ["清明", "清明"],
  "05-01": ["劳动", "勞動"],
  "10-01": ["国庆", "國慶"],
};

export const HOLIDAY_TABLE: Readonly<Record<number, HolidayYear>> = {
  2026: {
    off: ["01-01~01-03", "02-15~02-23", "04-04~04-06", "05-01~05-05", "06-19~06-21", "09-25~09-27", "10-01~10-07"],
    work: ["01-04", "02-14", "02-28", "05-09", "09-20", "10-10"],
    names: NAMES,
  },
  2027: {
    off: ["01-01~01-03", "02-05~02-13", "04-03~04-05", "05-01~05-05", "06-09", "09-15", "10-01~10-07"],
    work: ["01-31", "02-14", "05-08", "09-26", "10-09"],
    names: NAMES,
  },
};

type Kind = "off" | "work";
const expanded = new Map<number, ReadonlyMap<string, Kind>>();

/** The year's table as date → kind, built once per year (an empty map for a year without a table). */
function yearMap(year: number): ReadonlyMap<string, Kind> {
  let map = expanded.get(year);
  if (map) return map;
  const table = HOLIDAY_TABLE[year];
  const days = new Map<string, Kind>();
  for (const entry of table?.off ?? []) {
    const [first, last = first] = entry.split("~").map((day) => `${year}-${day}`);
    for (let day = first!; day <= last; day = addDays(day, 1)) days.set(day, "off");
  }
  for (const day of table?.work ?? []) days.set(`${year}-${day}`, "work");
  map = days;
  expanded.set(year, map);
  return map;
}

export const holidayKind = (date: string): Kind | null => yearMap(Number(date.slice(0, 4))).get(date.slice(0, 10)) ?? null;

export function isWeekend(date: string): boolean {
  const day = weekdayOf(date.slice(0, 10));
  return day === 0 || day === 6;
}

export const isHolidayOff = (date: string): boolean => holidayKind(date) === "off";

export function isLegalWorkday(date: string): boolean {
  const kind = holidayKind(date);
  return kind === "work" || (kind === null && parseStrictDate(date.slice(0, 10)) !== null && !isWeekend(date));
}

const WORKDAY_SEARCH_DAYS = 400;

/** The first legal workday after the date; after 400 days without one, the day reached. */
export function nextLegalWorkday(date: string): string {
  let day = date;
  for (let i = 0; i < WORKDAY_SEARCH_DAYS; i += 1) {
    day = addDays(day, 1);
    if (isLegalWorkday(day)) return day;
  }
  return day;
}

export function holidayName(date: string, traditional = false): string | null {
  const names = HOLIDAY_TABLE[Number(date.slice(0, 4))]?.names[date.slice(5, 10)];
  return names ? names[traditional ? 1 : 0] : null;
}
