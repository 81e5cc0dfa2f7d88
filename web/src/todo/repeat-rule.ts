// Repeat rules: the small English grammar of a 🔁 value, read into a record and written back in
// its canonical text.
import { daysInMonth, parseStrictDate } from "./dates";

export type RepeatFrequency = "day" | "week" | "month" | "year" | "workday" | "ebbinghaus";

export interface RepeatRule {
  frequency: RepeatFrequency;
  interval: number;
  basis: "calendar" | "completion";
  /** Weekdays 0 (Sunday) to 6, Monday first. */
  days?: number[];
  dayOfMonth?: number;
  monthEnd?: boolean;
  yearMonth?: number;
  yearDay?: number;
  lunar?: boolean;
  ebbinghaus?: number;
  skipWeekends?: boolean;
  skipHolidays?: boolean;
  until?: string;
}

/** The gaps in days of the spaced steps 1 to 7. */
export const EBBINGHAUS_STEPS: readonly number[] = [1, 2, 4, 7, 15, 30, 60];

const WEEKDAY_NAMES = ["sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"];
const capitalised = (name: string) => name[0]!.toUpperCase() + name.slice(1);

/** Position of a weekday in a Monday-first week. */
export const mondayFirst = (day: number): number => (day + 6) % 7;

export function ordinalSuffix(n: number): string {
  const tens = n % 100;
  if (n % 10 === 1 && tens !== 11) return "st";
  if (n % 10 === 2 && tens !== 12) return "nd";
  if (n % 10 === 3 && tens !== 13) return "rd";
  return "th";
}

interface Suffixes {
  basis: "calendar" | "completion";
  until?: string;
  skipWeekends?: boolean;
  skipHolidays?: boolean;
}

const WHEN_DONE = / when done$/;
const UNTIL = / until (\d{4}-\d{2}-\d{2})$/;
const SKIP = / skip (weekends|holidays)(?:, (weekends|holidays))?$/;

/** Takes the suffixes off the end, in any order; null when an until date is no real date. */
function stripSuffixes(text: string): { head: string; suffixes: Suffixes } | null {
  let head = text;
  const suffixes: Suffixes = { basis: "calendar" };
  for (;;) {
    let m: RegExpExecArray | null;
    if ((m = WHEN_DONE.exec(head))) suffixes.basis = "completion";
    else if ((m = UNTIL.exec(head))) {
      if (!parseStrictDate(m[1]!)) return null;
      suffixes.until = m[1];
    } else if ((m = SKIP.exec(head))) {
      for (const word of [m[1], m[2]]) {
        if (word === "weekends") suffixes.skipWeekends = true;
        if (word === "holidays") suffixes.skipHolidays = true;
      }
    } else return { head, suffixes };
    head = head.slice(0, m.index);
  }
}

function ordinalDay(text: string, max: number): number | undefined {
  const m = /^(\d{1,2})(st|nd|rd|th)$/.exec(text);
  const day = m ? Number(m[1]) : 0;
  return m && day >= 1 && day <= max && m[2] === ordinalSuffix(day) ? day : undefined;
}

type Head = Omit<RepeatRule, "basis" | "until" | "skipWeekends" | "skipHolidays"> & { basis?: "completion" };

function weekDays(list: string): number[] | undefined {
  const days = new Set<number>();
  for (const name of list.split(",")) {
    const day = WEEKDAY_NAMES.indexOf(name.trim());
    if (day < 0) return undefined;
    days.add(day);
  }
  return days.size > 0 ? [...days].sort((a, b) => mondayFirst(a) - mondayFirst(b)) : undefined;
}

function unitRule(unit: string, interval: number, rest: string | undefined): Head | undefined {
  const frequency = unit as RepeatFrequency;
  if (rest === undefined) return { frequency, interval };
  if (unit === "week") {
    const days = rest.startsWith("on ") ? weekDays(rest.slice(3)) : undefined;
    return days && { frequency, interval, days };
  }
  if (unit === "month") {
    if (rest === "on the last" || rest === "on the last day") return { frequency, interval, monthEnd: true };
    const day = rest.startsWith("on the ") ? ordinalDay(rest.slice(7), 31) : undefined;
    return day === undefined ? undefined : { frequency, interval, dayOfMonth: day };
  }
  if (unit === "year") {
    const m = /^on (\d{1,2})-(\d{1,2})$/.exec(rest);
    const [month, day] = m ? [Number(m[1]), Number(m[2])] : [0, 0];
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(2024, month)
      ? { frequency, interval, yearMonth: month, yearDay: day }
      : undefined;
  }
  return undefined;
}

function headRule(head: string, basis: Suffixes["basis"]): Head | undefined {
  if (head === "every weekday") return { frequency: "week", interval: 1, days: [1, 2, 3, 4, 5] };
  if (head === "every legal workday") return { frequency: "workday", interval: 1 };
  let m = /^ebbinghaus step (\d+)$/.exec(head);
  if (m) {
    const step = Number(m[1]);
    return step >= 1 && step <= 7 ? { frequency: "ebbinghaus", interval: 1, ebbinghaus: step, basis: "completion" } : undefined;
  }
  m = /^every lunar (month|year) on the (.+)$/.exec(head);
  if (m) {
    const day = ordinalDay(m[2]!, 30);
    return day === undefined || basis === "completion"
      ? undefined
      : { frequency: m[1] as "month" | "year", interval: 1, lunar: true, dayOfMonth: day };
  }
  m = /^every (?:(\d+) )?(day|week|month|year)s?(?: (.*))?$/.exec(head);
  if (!m) return undefined;
  const interval = m[1] === undefined ? 1 : Number(m[1]);
  return interval >= 1 && Number.isSafeInteger(interval) ? unitRule(m[2]!, interval, m[3]) : undefined;
}

/** The rule a 🔁 value states, or nothing when the text is no rule. */
export function parseRepeatRule(text: string): RepeatRule | undefined {
  const normal = text.toLowerCase().replace(/\s+/g, " ").replace(/ ,/g, ",").trim();
  const stripped = stripSuffixes(normal);
  if (!stripped) return undefined;
  const { suffixes } = stripped;
  const head = headRule(stripped.head, suffixes.basis);
  if (!head) return undefined;
  const rule: RepeatRule = { ...head, basis: head.basis ?? suffixes.basis };
  if (suffixes.skipWeekends) rule.skipWeekends = true;
  if (suffixes.skipHolidays) rule.skipHolidays = true;
  if (suffixes.until) rule.until = suffixes.until;
  return rule;
}

function suffixText(rule: RepeatRule, basis: RepeatRule["basis"]): string {
  const skips = [rule.skipWeekends && "weekends", rule.skipHolidays && "holidays"].filter(Boolean);
  let out = skips.length > 0 ? ` skip ${skips.join(", ")}` : "";
  if (basis === "completion") out += " when done";
  if (rule.until) out += ` until ${rule.until}`;
  return out;
}

const isWorkWeek = (days: readonly number[]) => days.length === 5 && [1, 2, 3, 4, 5].every((d) => days.includes(d));

/** The canonical text of a rule; parsing it gives the rule back. */
export function formatRepeatRule(rule: RepeatRule): string {
  if (rule.frequency === "workday") return `every legal workday${suffixText(rule, rule.basis)}`;
  if (rule.frequency === "ebbinghaus") return `ebbinghaus step ${rule.ebbinghaus ?? 1}${suffixText(rule, "calendar")}`;
  if (rule.lunar) {
    const day = rule.dayOfMonth ?? 1;
    return `every lunar ${rule.frequency} on the ${day}${ordinalSuffix(day)}${suffixText(rule, rule.basis)}`;
  }
  let head = rule.interval === 1 ? `every ${rule.frequency}` : `every ${rule.interval} ${rule.frequency}s`;
  if (rule.frequency === "week" && rule.days && rule.days.length > 0) {
    const days = [...rule.days].sort((a, b) => mondayFirst(a) - mondayFirst(b));
    head =
      rule.interval === 1 && isWorkWeek(days)
        ? "every weekday"
        : `${head} on ${days.map((d) => capitalised(WEEKDAY_NAMES[d]!)).join(", ")}`;
  } else if (rule.frequency === "month") {
    if (rule.monthEnd) head += " on the last day";
    else if (rule.dayOfMonth) head += ` on the ${rule.dayOfMonth}${ordinalSuffix(rule.dayOfMonth)}`;
  } else if (rule.frequency === "year" && rule.yearMonth && rule.yearDay) {
    head += ` on ${rule.yearMonth}-${rule.yearDay}`;
  }
  return head + suffixText(rule, rule.basis);
}
