// How many calendar days the account has existed, the day it was created counting as the first.

const DAY_MS = 86_400_000;
const localMidnight = (d: Date) => Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());

export function accountDays(created: Date, now: Date): number {
  return Math.max(1, Math.round((localMidnight(now) - localMidnight(created)) / DAY_MS) + 1);
}
