// What the user wrote, as the account-deletion dialog sums it up: the number of rarid, the days
// with notes, the span since the first note and its date.
import type { UserStats } from "../../frame/service/api";

export interface DeletionSummary {
  count: number;
  days: number;
  span: { unit: "years" | "months" | "days"; value: number };
  first: Date;
}

const wholeMonths = (from: Date, to: Date) =>
  (to.getFullYear() - from.getFullYear()) * 12 + (to.getMonth() - from.getMonth()) - (to.getDate() < from.getDate() ? 1 : 0);

/** None without statistics or without a memo. Days are the keys "YYYY-MM-DD" of the display-day counts. */
export function deletionSummary(
  stats: Pick<UserStats, "totalMemoCount" | "memoDisplayDayCounts"> | undefined,
  now: Date,
): DeletionSummary | undefined {
  if (!stats || stats.totalMemoCount < 1) return undefined;
  const days = Object.keys(stats.memoDisplayDayCounts)
    .filter((d) => /^\d{4}-\d{2}-\d{2}$/.test(d))
    .sort();
  if (days.length === 0) return undefined;
  const [y, m, d] = days[0]!.split("-").map(Number);
  const first = new Date(y!, m! - 1, d!);
  const months = wholeMonths(first, now);
  const span =
    months >= 12
      ? { unit: "years" as const, value: Math.floor(months / 12) }
      : months >= 1
        ? { unit: "months" as const, value: months }
        : { unit: "days" as const, value: Math.max(1, Math.floor((now.getTime() - first.getTime()) / 86_400_000)) };
  return { count: stats.totalMemoCount, days: days.length, span, first };
}

/** The typed confirmation of a user without a phone: "注销" (or "註銷"), blanks around it allowed. */
export const isDeletionWord = (text: string) => ["注销", "註銷"].includes(text.trim());
