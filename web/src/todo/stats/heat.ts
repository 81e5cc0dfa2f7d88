// The days of the range: heat levels, streaks of days with completions, the week columns of the long
// heatmaps and the weekday rhythm.
import { addDays, daysBetween } from "../dates";
import { weekdayIndexOf } from "./readings";

export interface DayCount {
  key: string;
  count: number;
}

export function heatLevel(count: number): number {
  if (count <= 0) return 0;
  if (count <= 2) return 1;
  if (count <= 4) return 2;
  if (count <= 6) return 3;
  return 4;
}

export interface Streaks {
  current: number;
  longest: number;
  longestFrom: string | null;
  longestTo: string | null;
  activeDays: number;
}

/** Runs of days with completions, over the range days oldest first (the last one today). */
export function completionStreaks(days: readonly DayCount[]): Streaks {
  let longest = 0;
  let longestFrom: string | null = null;
  let longestTo: string | null = null;
  let run = 0;
  let activeDays = 0;
  days.forEach((day, i) => {
    if (day.count === 0) return void (run = 0);
    activeDays++;
    run++;
    if (run > longest) {
      longest = run;
      longestFrom = days[i - run + 1]!.key;
      longestTo = day.key;
    }
  });
  let current = 0;
  let i = days.length - 1;
  if (i >= 0 && days[i]!.count === 0) i--;
  for (; i >= 0 && days[i]!.count > 0; i--) current++;
  return { current, longest, longestFrom, longestTo, activeDays };
}

export interface HeatColumn {
  /** Monday first; null for a day outside the range. */
  cells: (string | null)[];
  /** The month whose name heads the column, as the day that starts it, or none. */
  monthDay: string | null;
}

/** One column per week, from the Monday on or before the range start to the week of today. */
export function heatColumns(rangeStart: string, today: string): HeatColumn[] {
  const monday = addDays(rangeStart, -weekdayIndexOf(rangeStart));
  const count = Math.floor(daysBetween(monday, today) / 7) + 1;
  return Array.from({ length: count }, (_, column) => {
    const cells = Array.from({ length: 7 }, (_, row) => {
      const day = addDays(monday, column * 7 + row);
      return day >= rangeStart && day <= today ? day : null;
    });
    const first = cells.find((day) => day?.endsWith("-01")) ?? (column === 0 ? rangeStart : null);
    return { cells, monthDay: first ?? null };
  });
}

export interface WeekdayRhythm {
  weekdays: { occurrences: number; sum: number; average: number }[];
  topIndex: number;
  workAvg: number;
  weekendAvg: number;
}

/** Average completions per weekday (Monday 0) over the range days. */
export function weekdayRhythm(days: readonly DayCount[]): WeekdayRhythm {
  const weekdays = Array.from({ length: 7 }, () => ({ occurrences: 0, sum: 0, average: 0 }));
  for (const day of days) {
    const w = weekdays[weekdayIndexOf(day.key)]!;
    w.occurrences++;
    w.sum += day.count;
  }
  for (const w of weekdays) w.average = w.occurrences === 0 ? 0 : w.sum / w.occurrences;
  let topIndex = 0;
  weekdays.forEach((w, i) => {
    if (w.average > weekdays[topIndex]!.average) topIndex = i;
  });
  const mean = (part: typeof weekdays) => {
    const occurrences = part.reduce((a, w) => a + w.occurrences, 0);
    return occurrences === 0 ? 0 : part.reduce((a, w) => a + w.sum, 0) / occurrences;
  };
  return { weekdays, topIndex, workAvg: mean(weekdays.slice(0, 5)), weekendAvg: mean(weekdays.slice(5)) };
}
