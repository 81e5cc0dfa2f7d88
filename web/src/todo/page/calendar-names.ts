// Names the calendars draw in the interface language: narrow weekday names (Sunday first) and the
// month title.
import { i18n } from "../../kit/i18n";
import { formatterCache } from "../../kit";

const narrowWeekday = formatterCache({ weekday: "narrow" });
const monthTitle = formatterCache({ year: "numeric", month: "long" });

/** Sunday to Saturday. 2023-01-01 was a Sunday. */
export function narrowWeekdayNames(locale: string = i18n.language): string[] {
  return Array.from({ length: 7 }, (_, i) => narrowWeekday(locale).format(new Date(2023, 0, 1 + i, 12)));
}

export const monthTitleText = (year: number, month: number, locale: string = i18n.language): string =>
  monthTitle(locale).format(new Date(year, month - 1, 1, 12));
