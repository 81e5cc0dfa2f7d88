// One bar per day: its length is the day's active users against the largest day, split into those
// who wrote by hand, those who only imported and those who only opened.
import type { OpsDay } from "./ops-stats-types";

export interface DayBar {
  day: OpsDay;
  /** the bar's parts, in per cent of the track; the largest day's add up to 100 */
  wroteByHand: number;
  importOnly: number;
  openedOnly: number;
}

export function dayBars(days: readonly OpsDay[]): DayBar[] {
  const parts = days.map((day) => ({ day, openedOnly: Math.max(0, day.opened - day.wroteByHand - day.importOnly) }));
  const largest = Math.max(0, ...parts.map(({ day, openedOnly }) => day.wroteByHand + day.importOnly + openedOnly));
  const share = (n: number) => (largest > 0 ? (100 * n) / largest : 0);
  return parts.map(({ day, openedOnly }) => ({
    day,
    wroteByHand: share(day.wroteByHand),
    importOnly: share(day.importOnly),
    openedOnly: share(openedOnly),
  }));
}
