// The next date of a repeating task's series.
import { addDays, clampedDate, dateOnly, dateParts, daysBetween, formatLocalDate, parseStrictDate, weekdayOf } from "./dates";
import { isHolidayOff, isWeekend, nextLegalWorkday } from "./holidays";
import { lunarDateOfDay } from "./lunar";
import { EBBINGHAUS_STEPS, mondayFirst, type RepeatRule } from "./repeat-rule";

const SKIP_LIMIT = 366;
const LUNAR_SEARCH_DAYS = 800;

/** Moves over skipped days (at most 366), then ends the series past its until date. */
function applySkipAndUntil(rule: RepeatRule, candidate: string): string | null {
  let day = candidate;
  for (let i = 0; i < SKIP_LIMIT && ((rule.skipWeekends && isWeekend(day)) || (rule.skipHolidays && isHolidayOff(day))); i += 1) {
    day = addDays(day, 1);
  }
  return rule.until && day > rule.until ? null : day;
}

/** Counted from the completion day: the rule's interval from today, its fixed days ignored. */
function fromCompletion(rule: RepeatRule, today: string): string {
  const { year, month, day } = dateParts(today);
  switch (rule.frequency) {
    case "workday":
      return nextLegalWorkday(today);
    case "week":
      return addDays(today, 7 * rule.interval);
    case "month":
      return clampedDate(year, month + rule.interval, day);
    case "year":
      return clampedDate(year + rule.interval, month, day);
    default:
      return addDays(today, rule.interval);
  }
}

/** The first of the blocks b = max(0, q - 1) .. q + 3 whose date `at(b)` lies after `start`. */
function firstBlockAfter(start: string, q: number, at: (block: number) => string[]): string | null {
  for (let b = Math.max(0, q - 1); b <= q + 3; b += 1) {
    const found = at(b).find((date) => date > start);
    if (found) return found;
  }
  return null;
}

function lunarAfter(rule: RepeatRule, reference: string, start: string): string | null {
  const ref = lunarDateOfDay(reference);
  const day = rule.dayOfMonth ?? ref?.day;
  if (day === undefined || (rule.frequency === "year" && !ref)) return null;
  let date = start;
  for (let i = 0; i < LUNAR_SEARCH_DAYS; i += 1) {
    date = addDays(date, 1);
    const lunar = lunarDateOfDay(date);
    if (lunar && !lunar.leap && lunar.day === day && (rule.frequency !== "year" || lunar.month === ref!.month)) return date;
  }
  return null;
}

/** Follows the task's own dates: the first date of the series strictly after the later of reference and today. */
function fromCalendar(rule: RepeatRule, reference: string, today: string): string | null {
  const start = reference > today ? reference : today;
  if (rule.frequency === "workday") return nextLegalWorkday(start);
  if (rule.lunar) return lunarAfter(rule, reference, start);
  const ref = dateParts(reference);
  const from = dateParts(start);
  switch (rule.frequency) {
    case "day":
      return addDays(reference, (Math.floor(daysBetween(reference, start) / rule.interval) + 1) * rule.interval);
    case "week": {
      const days = (rule.days && rule.days.length > 0 ? [...rule.days] : [weekdayOf(reference)]).sort(
        (a, b) => mondayFirst(a) - mondayFirst(b),
      );
      const anchor = addDays(reference, -mondayFirst(weekdayOf(reference)));
      const span = 7 * rule.interval;
      const q = Math.floor(daysBetween(anchor, start) / span);
      return firstBlockAfter(start, q, (b) => days.map((d) => addDays(anchor, b * span + mondayFirst(d))));
    }
    case "month": {
      const day = rule.monthEnd ? 31 : (rule.dayOfMonth ?? ref.day);
      const q = Math.floor((from.year * 12 + from.month - (ref.year * 12 + ref.month)) / rule.interval);
      return firstBlockAfter(start, q, (b) => [clampedDate(ref.year, ref.month + b * rule.interval, day)]);
    }
    case "year": {
      const month = rule.yearMonth ?? ref.month;
      const day = rule.yearDay ?? ref.day;
      const q = Math.floor((from.year - ref.year) / rule.interval);
      return firstBlockAfter(start, q, (b) => [clampedDate(ref.year + b * rule.interval, month, day)]);
    }
    default:
      return null;
  }
}

/** The next date of the series, or null when it has ended or no date is found. */
export function nextOccurrence(rule: RepeatRule, reference: string, now: Date = new Date()): string | null {
  const today = formatLocalDate(now);
  if (rule.frequency === "ebbinghaus") {
    const gap = EBBINGHAUS_STEPS[(rule.ebbinghaus ?? 0) - 1];
    return gap === undefined ? null : applySkipAndUntil(rule, addDays(today, gap));
  }
  const ref = dateOnly(reference);
  if (!parseStrictDate(ref)) return null;
  const candidate = rule.basis === "completion" ? fromCompletion(rule, today) : fromCalendar(rule, ref, today);
  return candidate === null ? null : applySkipAndUntil(rule, candidate);
}
