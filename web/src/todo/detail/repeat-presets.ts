// The repeat presets the detail offers for a reference day, and the summary its "Repeat" row shows
// of a rule.
import { formatLocalDate, parseStrictDate } from "../dates";
import { lunarDateOfDay, lunarDayName } from "../lunar";
import { formatRepeatRule, mondayFirst, parseRepeatRule, type RepeatRule } from "../repeat-rule";

type T = (key: string, params?: Record<string, unknown>) => string;

export interface RepeatPreset {
  id: string;
  label: string;
  /** The rule text it writes; "" for none. */
  rule: string;
}

const WEEKDAY_KEYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"];
const weekdayName = (day: number, t: T) => t(`todo.repeat.weekday.${WEEKDAY_KEYS[day]}`);
const calendar = (rule: Omit<RepeatRule, "basis" | "interval"> & Partial<RepeatRule>): string =>
  formatRepeatRule({ interval: 1, basis: "calendar", ...rule });

/** The day the presets start from: the date part of `date`, else today. */
export function referenceDay(date: string | undefined, now: Date): Date {
  return parseStrictDate((date ?? "").slice(0, 10)) ?? parseStrictDate(formatLocalDate(now))!;
}

export function repeatPresets(date: string | undefined, now: Date, t: T, locale: string): RepeatPreset[] {
  const day = referenceDay(date, now);
  const lunar = lunarDateOfDay(formatLocalDate(day));
  const lunarDay = lunar?.day ?? day.getDate();
  const long = day.toLocaleDateString(locale, { month: "long", day: "numeric" });
  return [
    { id: "none", label: t("todo.repeat.none"), rule: "" },
    { id: "daily", label: t("todo.repeat.daily"), rule: calendar({ frequency: "day" }) },
    { id: "weekday", label: t("todo.repeat.weekday-mon-fri"), rule: calendar({ frequency: "week", days: [1, 2, 3, 4, 5] }) },
    {
      id: "weekly",
      label: t("todo.repeat.weekly", { day: weekdayName(day.getDay(), t) }),
      rule: calendar({ frequency: "week", days: [day.getDay()] }),
    },
    {
      id: "monthly",
      label: t("todo.repeat.monthly", { day: day.getDate() }),
      rule: calendar({ frequency: "month", dayOfMonth: day.getDate() }),
    },
    {
      id: "yearly",
      label: t("todo.repeat.yearly", { date: long }),
      rule: calendar({ frequency: "year", yearMonth: day.getMonth() + 1, yearDay: day.getDate() }),
    },
    {
      id: "lunar-monthly",
      label: t("todo.repeat.lunar-monthly", { day: lunarDayName(lunarDay) }),
      rule: calendar({ frequency: "month", lunar: true, dayOfMonth: lunarDay }),
    },
    {
      id: "lunar-yearly",
      label: t("todo.repeat.lunar-yearly", { day: lunarDayName(lunarDay) }),
      rule: calendar({ frequency: "year", lunar: true, dayOfMonth: lunarDay }),
    },
    { id: "workday", label: t("todo.repeat.workday"), rule: calendar({ frequency: "workday" }) },
    {
      id: "ebbinghaus",
      label: t("todo.repeat.ebbinghaus"),
      rule: formatRepeatRule({ frequency: "ebbinghaus", interval: 1, ebbinghaus: 1, basis: "completion" }),
    },
  ];
}

/** The rule text formatted again (the raw text when it does not read). */
export const canonicalRule = (text: string): string => {
  const rule = parseRepeatRule(text);
  return rule ? formatRepeatRule(rule) : text.trim();
};

/** What the "Repeat" row shows of a rule: a value (none when there is no summary) and a sub-line. */
export function repeatSummary(rule: RepeatRule, t: T, locale: string): { value?: string; sub: string } {
  const sub = [
    rule.skipWeekends && t("todo.repeat.skip-weekends"),
    rule.skipHolidays && t("todo.repeat.skip-holidays"),
    rule.basis === "completion" && rule.frequency !== "ebbinghaus" && t("todo.repeat.from-completion"),
  ]
    .filter(Boolean)
    .join(" · ");
  return { value: summaryValue(rule, t, locale), sub };
}

function summaryValue(rule: RepeatRule, t: T, locale: string): string | undefined {
  const n = rule.interval;
  if (rule.frequency === "workday") return t("todo.repeat.workday");
  if (rule.frequency === "ebbinghaus") return t("todo.repeat.ebbinghaus-step", { step: rule.ebbinghaus ?? 1 });
  if (rule.lunar)
    return n === 1 && rule.dayOfMonth
      ? t(rule.frequency === "month" ? "todo.repeat.lunar-monthly" : "todo.repeat.lunar-yearly", { day: lunarDayName(rule.dayOfMonth) })
      : undefined;
  if (rule.frequency === "day") return n === 1 ? t("todo.repeat.daily") : t("todo.repeat.every-days", { n });
  if (rule.frequency === "week" && rule.days && rule.days.length > 0) {
    const days = [...rule.days].sort((a, b) => mondayFirst(a) - mondayFirst(b));
    if (n === 1 && days.join() === "1,2,3,4,5") return t("todo.repeat.weekday-mon-fri");
    const names = new Intl.ListFormat(locale, { type: "conjunction" }).format(days.map((d) => weekdayName(d, t)));
    return n === 1 ? t("todo.repeat.weekly", { day: names }) : `${t("todo.repeat.every-weeks", { n })} (${names})`;
  }
  if (rule.frequency === "month" && n === 1)
    return rule.monthEnd ? t("todo.repeat.month-end") : rule.dayOfMonth ? t("todo.repeat.monthly", { day: rule.dayOfMonth }) : undefined;
  if (rule.frequency === "year" && rule.yearMonth && rule.yearDay) {
    const date = new Date(2024, rule.yearMonth - 1, rule.yearDay).toLocaleDateString(locale, { month: "long", day: "numeric" });
    return n === 1 ? t("todo.repeat.yearly", { date }) : `${t("todo.repeat.every-years", { n })} (${date})`;
  }
  return undefined;
}
