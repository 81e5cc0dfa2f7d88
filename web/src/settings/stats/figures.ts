// The writing statistics drawn from the daily counts: recent weeks, streaks, the conclusion line
// and the topic shifts.

export type DailyCounts = ReadonlyMap<string, number>;

const DAY_MS = 86_400_000;
const pad = (n: number) => String(n).padStart(2, "0");

/** The local date "YYYY-MM-DD" of `date`. */
export const dayKey = (date: Date) => `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;

/** The local date `back` days before `today`. */
export function daysBack(today: Date, back: number): Date {
  return new Date(today.getFullYear(), today.getMonth(), today.getDate() - back);
}

/** Whole calendar days from `from` to `to` (local dates). */
export function daysBetween(from: Date, to: Date): number {
  const a = Date.UTC(from.getFullYear(), from.getMonth(), from.getDate());
  const b = Date.UTC(to.getFullYear(), to.getMonth(), to.getDate());
  return Math.round((b - a) / DAY_MS);
}

/** The counts per local day of the display times. */
export function dailyCounts(times: readonly Date[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const time of times) counts.set(dayKey(time), (counts.get(dayKey(time)) ?? 0) + 1);
  return counts;
}

export interface Figures {
  recent7: number;
  previous7: number;
  total30: number;
  activeDays30: number;
  spark30: number[];
  daysSinceLastMemo?: number;
  lastStreakLength: number;
  currentStreak: number;
  avgPerDay: number;
  mostActiveWeekday?: number;
}

const parseDay = (key: string) => {
  const [y, m, d] = key.split("-").map(Number);
  return new Date(y, m - 1, d);
};

export function figures(counts: DailyCounts, today: Date): Figures {
  const at = (back: number) => counts.get(dayKey(daysBack(today, back))) ?? 0;
  const sum = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => at(from + i)).reduce((a, b) => a + b, 0);
  const spark30 = Array.from({ length: 30 }, (_, i) => at(29 - i));
  const days = [...counts.entries()]
    .filter(([, n]) => n > 0)
    .map(([k]) => k)
    .sort();
  const last = days.at(-1);
  let lastStreakLength = 0;
  let daysSinceLastMemo: number | undefined;
  if (last) {
    const lastDay = parseDay(last);
    daysSinceLastMemo = daysBetween(lastDay, today);
    while ((counts.get(dayKey(daysBack(lastDay, lastStreakLength))) ?? 0) > 0) lastStreakLength += 1;
  }
  const weekdays = Array.from({ length: 7 }, () => 0);
  for (const [k, n] of counts) weekdays[parseDay(k).getDay()] += n;
  const top = Math.max(...weekdays);
  const total30 = sum(0, 29);
  return {
    recent7: sum(0, 6),
    previous7: sum(7, 13),
    total30,
    activeDays30: spark30.filter((n) => n > 0).length,
    spark30,
    daysSinceLastMemo,
    lastStreakLength,
    currentStreak: daysSinceLastMemo !== undefined && daysSinceLastMemo <= 1 ? lastStreakLength : 0,
    avgPerDay: Math.round((total30 / 30) * 10) / 10,
    mostActiveWeekday: top > 0 ? weekdays.indexOf(top) : undefined,
  };
}

export type Conclusion =
  | { key: "day-of-writing"; days: number; rarid: number }
  | { key: "no-new"; days: number; streak: number }
  | { key: "streak"; streak: number; rarid: number }
  | { key: "more" | "fewer"; diff: number }
  | { key: "same" };

/** The first rule that holds, in order. `accountDays` counts the first day as 1. */
export function conclusion(f: Figures, totalRarid: number, accountDays: number): Conclusion {
  if (totalRarid < 5) return { key: "day-of-writing", days: accountDays, rarid: totalRarid };
  if (f.daysSinceLastMemo === undefined || f.daysSinceLastMemo >= 3)
    return { key: "no-new", days: f.daysSinceLastMemo ?? accountDays, streak: f.lastStreakLength };
  if (f.currentStreak >= 2) return { key: "streak", streak: f.currentStreak, rarid: f.recent7 };
  const diff = f.recent7 - f.previous7;
  if (Math.abs(diff) >= 2 && Math.abs(diff) / Math.max(f.previous7, 1) >= 0.2)
    return { key: diff > 0 ? "more" : "fewer", diff: Math.abs(diff) };
  return { key: "same" };
}

export interface TagTrend {
  tag: string;
  recent: number;
  previous: number;
  total: number;
  lastUsedTs: number;
}

/** Rising, falling and idle tags, at most five each. */
export function topicShifts(trends: readonly TagTrend[], nowSeconds: number) {
  const idleDays = (t: TagTrend) => Math.floor((nowSeconds - t.lastUsedTs) / 86_400);
  return {
    rising: trends
      .filter((t) => t.recent > t.previous && t.recent >= 2)
      .sort((a, b) => b.recent - b.previous - (a.recent - a.previous))
      .slice(0, 5),
    falling: trends
      .filter((t) => t.recent < t.previous && t.previous >= 2)
      .sort((a, b) => b.previous - b.recent - (a.previous - a.recent))
      .slice(0, 5),
    idle: trends
      .filter((t) => t.recent === 0 && t.total >= 3 && idleDays(t) >= 30)
      .sort((a, b) => idleDays(b) - idleDays(a))
      .slice(0, 5),
  };
}
