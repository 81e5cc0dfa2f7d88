// Date helpers: the local database's whole seconds, calendar dates in a fixed offset, and
// formatting in the interface language.

/** Whole seconds since 1970 UTC; 0 stands for unset. */
export function toUnixSeconds(date: Date | undefined): number {
  return date ? Math.floor(date.getTime() / 1000) : 0;
}

export function fromUnixSeconds(seconds: number): Date | undefined {
  return seconds > 0 ? new Date(seconds * 1000) : undefined;
}

/** "YYYY-MM-DD" of the calendar date at a fixed offset from UTC (in hours). */
export function calendarDate(date: Date, offsetHours: number): string {
  return new Date(date.getTime() + offsetHours * 3_600_000).toISOString().slice(0, 10);
}

/** The browser's IANA time zone, or the empty text. */
export function browserTimeZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? "";
  } catch {
    return "";
  }
}

/** Formatters by locale: making one is far dearer than formatting with it (lists format a date per row). */
export function formatterCache(options: Intl.DateTimeFormatOptions): (locale: string) => Intl.DateTimeFormat {
  const made = new Map<string, Intl.DateTimeFormat>();
  return (locale) => {
    let format = made.get(locale);
    if (!format) {
      format = new Intl.DateTimeFormat(locale, options);
      made.set(locale, format);
    }
    return format;
  };
}

const dateFormat = formatterCache({ year: "numeric", month: "short", day: "numeric" });
const dateTimeFormat = formatterCache({ year: "numeric", month: "short", day: "numeric", hour: "2-digit", minute: "2-digit" });

export function formatDate(date: Date, locale: string): string {
  return dateFormat(locale).format(date);
}

export function formatDateTime(date: Date, locale: string): string {
  return dateTimeFormat(locale).format(date);
}
