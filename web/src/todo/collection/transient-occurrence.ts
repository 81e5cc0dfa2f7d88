// The next occurrence of a repeating transient task: its dates moved to the rule's next date, the
// rule rewritten where later occurrences need it.
import { addDays, dateOnly, daysBetween, formatLocalDate, splitDateTime } from "../dates";
import { nextOccurrence } from "../next-occurrence";
import { EBBINGHAUS_STEPS, formatRepeatRule, parseRepeatRule, type RepeatRule } from "../repeat-rule";
import type { TransientFields } from "./transient";

/** A date with an optional time, its date moved by `days` and the rest kept. */
function shifted(value: string, days: number): string {
  const { date, time } = splitDateTime(value);
  return time === "" ? addDays(date, days) : `${addDays(date, days)} ${time}`;
}

function nextRepeatText(rule: RepeatRule, raw: string, base: string, complete: boolean): string {
  const day = Number(base.slice(8, 10));
  if (rule.frequency === "month" && rule.basis === "calendar" && !rule.monthEnd && rule.dayOfMonth === undefined && day >= 29)
    return formatRepeatRule({ ...rule, dayOfMonth: day });
  if (complete && rule.frequency === "ebbinghaus") {
    const step = (rule.ebbinghaus ?? 1) + 1;
    return step <= EBBINGHAUS_STEPS.length ? formatRepeatRule({ ...rule, ebbinghaus: step }) : "";
  }
  return raw;
}

/** The fields of the next occurrence, or null when the task does not repeat or its series has ended. */
export function nextTransientOccurrence(
  fields: TransientFields,
  now: Date = new Date(),
  { complete = true }: { complete?: boolean } = {},
): TransientFields | null {
  const rule = fields.repeat.trim() === "" ? undefined : parseRepeatRule(fields.repeat);
  if (!rule) return null;
  const today = formatLocalDate(now);
  const anchor = fields.plannedDate || fields.dueDate;
  const base = rule.basis === "completion" || !anchor ? today : dateOnly(anchor);
  const next = nextOccurrence(rule, base, now);
  if (next === null) return null;
  const shift = daysBetween(base, next);
  const reminder = fields.reminder ? shifted(fields.reminder, shift) : "";
  return {
    ...fields,
    repeat: nextRepeatText(rule, fields.repeat, base, complete),
    plannedDate: fields.plannedDate ? shifted(fields.plannedDate, shift) : fields.dueDate ? "" : next,
    dueDate: fields.dueDate ? shifted(fields.dueDate, shift) : "",
    reminder,
  };
}
