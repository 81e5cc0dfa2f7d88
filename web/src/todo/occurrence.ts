// What ticking a repeating task writes: the open line of its next occurrence, its dates moved
// along the series.
import { addDays, dateOnly, dateParts, daysBetween, formatLocalDate, splitDateTime } from "./dates";
import { nextOccurrence } from "./next-occurrence";
import { formatRepeatRule, parseRepeatRule, type RepeatRule } from "./repeat-rule";
import { formatTaskMeta, type TaskMeta } from "./task-meta";

/** The date the series is counted from: today for a completion rule, else the scheduled, due or today's date. */
export function seriesReference(rule: RepeatRule, meta: TaskMeta, now: Date): string {
  const today = formatLocalDate(now);
  if (rule.basis === "completion") return today;
  return dateOnly(meta.scheduled ?? meta.due ?? today);
}

const shiftValue = (value: string | undefined, days: number): string | undefined => {
  if (value === undefined) return undefined;
  const { date, time } = splitDateTime(value);
  const moved = addDays(date, days);
  return time === "" ? moved : `${moved} ${time}`;
};

/** The meta of the next occurrence: dates moved by the distance from reference to next, stamps dropped. */
export function shiftTaskMeta(meta: TaskMeta, reference: string, next: string, rule: RepeatRule): TaskMeta {
  const days = daysBetween(dateOnly(reference), next);
  const out: TaskMeta = { body: meta.body };
  for (const field of ["start", "scheduled", "due", "reminder"] as const) {
    const value = shiftValue(meta[field], days);
    if (value !== undefined) out[field] = value;
  }
  if (out.scheduled === undefined && out.due === undefined) out.scheduled = next;
  let repeat = meta.repeat;
  const referenceDay = dateParts(dateOnly(reference)).day;
  // A series on the 29th to 31st keeps its day after a month that was too short for it.
  if (
    rule.frequency === "month" &&
    rule.basis === "calendar" &&
    !rule.lunar &&
    !rule.monthEnd &&
    rule.dayOfMonth === undefined &&
    referenceDay > 28
  ) {
    repeat = formatRepeatRule({ ...rule, dayOfMonth: referenceDay });
  }
  if (repeat !== undefined) out.repeat = repeat;
  return out;
}

/** The repeat text the next occurrence carries: the next spaced step (none after the last), else the text as written. */
function nextRepeatText(rule: RepeatRule, raw: string): string | undefined {
  if (rule.frequency !== "ebbinghaus") return raw;
  const step = rule.ebbinghaus ?? 1;
  return step < 7 ? formatRepeatRule({ ...rule, ebbinghaus: step + 1 }) : undefined;
}

/** The open task line of the next occurrence of a ticked task, or null when the task repeats no more. */
export function nextOccurrenceLine(prefix: string, meta: TaskMeta, now: Date, cr: string): string | null {
  const rule = meta.repeat === undefined ? undefined : parseRepeatRule(meta.repeat);
  if (!rule) return null;
  const reference = seriesReference(rule, meta, now);
  const next = nextOccurrence(rule, reference, now);
  if (next === null) return null;
  const carried: TaskMeta = { ...meta, repeat: nextRepeatText(rule, meta.repeat!) };
  if (carried.repeat === undefined) delete carried.repeat;
  const shifted = shiftTaskMeta(carried, reference, next, rule);
  return `${prefix}[ ]${formatTaskMeta(shifted)}${cr}`;
}
