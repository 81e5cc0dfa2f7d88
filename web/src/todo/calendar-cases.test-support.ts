// Calendar and time-zone cases that depend on the platform's Intl and time-zone data, run both in
// Node and inside the program's web view: each answers "" when it holds, else what it got.
import { addDays, daysBetween, formatLocalDate } from "./dates";
import { nextLegalWorkday } from "./holidays";
import { lunarDate, lunarLabel } from "./lunar";
import { nextOccurrence } from "./next-occurrence";
import { parseRepeatRule } from "./repeat-rule";

/** The zone the cases expect the platform to run in: it changes to daylight-saving time on 2026-03-08. */
export const CASE_TIME_ZONE = "America/New_York";

const at = (date: string, hour = 12) => {
  const [y, m, d] = date.split("-").map(Number);
  return new Date(y!, m! - 1, d!, hour);
};

const next = (rule: string, reference: string, today: string, hour = 12) =>
  nextOccurrence(parseRepeatRule(rule)!, reference, at(today, hour));

const CASES: readonly [string, () => unknown, unknown][] = [
  ["time zone", () => Intl.DateTimeFormat().resolvedOptions().timeZone, CASE_TIME_ZONE],
  ["lunar new year 2026", () => lunarDate(at("2026-02-17")), { month: 1, leap: false, day: 1 }],
  ["leap sixth month 2025", () => lunarDate(at("2025-07-25", 0)), { month: 6, leap: true, day: 1 }],
  ["lunar day late at night", () => lunarDate(at("2026-03-18", 23)), { month: 1, leap: false, day: 30 }],
  ["new year's eve", () => lunarLabel(at("2026-02-16"))?.text, "除夕"],
  ["leap month name", () => lunarLabel(at("2025-07-25"))?.text, "闰六月"],
  ["twelfth month, traditional", () => lunarLabel(at("2026-01-19"), true)?.text, "臘月"],
  ["lunar 30th over 29-day months", () => next("every lunar month on the 30th", "2026-03-18", "2026-03-18"), "2026-05-16"],
  ["lunar year", () => next("every lunar year on the 15th", "2026-03-03", "2026-03-03"), "2027-02-21"],
  ["day into daylight-saving time", () => addDays("2026-03-07", 1), "2026-03-08"],
  ["day out of daylight-saving time", () => addDays("2026-11-01", 1), "2026-11-02"],
  ["days across the change", () => daysBetween("2026-03-01", "2026-03-15"), 14],
  ["today just after midnight", () => formatLocalDate(at("2026-03-08", 0)), "2026-03-08"],
  ["every day ticked at midnight of the change", () => next("every day", "2026-03-08", "2026-03-08", 0), "2026-03-09"],
  ["every week ticked late on the change", () => next("every week", "2026-10-29", "2026-11-01", 23), "2026-11-05"],
  ["every month on the 31st", () => next("every month on the 31st", "2026-03-31", "2026-03-31"), "2026-04-30"],
  ["legal workday over the national holiday", () => nextLegalWorkday("2026-09-30"), "2026-10-08"],
];

export function calendarMismatches(): string[] {
  return CASES.flatMap(([name, run, expected]) => {
    const got = run();
    return JSON.stringify(got) === JSON.stringify(expected) ? [] : [`${name}: ${JSON.stringify(got)}`];
  });
}

export const calendarCaseCount = CASES.length;
