// A reminder value as the user reads it: the day's short label and the time.
import { splitDateTime } from "../../dates";
import { shortDayLabel } from "../../day-labels";

export function reminderWhen(value: string, now: Date, t: (key: string) => string): string {
  const { date, time } = splitDateTime(value);
  const day = shortDayLabel(date, now, t);
  return time ? `${day} ${time}` : day;
}
