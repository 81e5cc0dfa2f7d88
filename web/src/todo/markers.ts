// The emoji markers a task line carries after its title, the patterns of their values, and the
// marker runs the editor draws as chips.

export type Priority = "high" | "medium" | "low" | "lowest";
export type DateField = "start" | "scheduled" | "due";
export type MetaField = DateField | "reminder" | "repeat" | "done" | "cancelled";

export const FIELD_MARKERS: Readonly<Record<MetaField, string>> = {
  done: "✅",
  due: "📅",
  cancelled: "❌",
  start: "🛫",
  scheduled: "⏳",
  reminder: "⏰",
  repeat: "🔁",
};

export const PRIORITY_MARKERS: Readonly<Record<Priority, string>> = { high: "⏫", medium: "🔼", low: "🔽", lowest: "⏬" };
export const PRIORITY_LEVELS: readonly Priority[] = ["high", "medium", "low", "lowest"];

const DATE = String.raw`\d{4}-\d{2}-\d{2}`;
const TIME = String.raw`\d{2}:\d{2}`;
const ANY_MARKER = "[✅📅❌🛫⏳⏰🔁⏫🔼🔽⏬]";
const PRIORITY_MARKER = "[⏫🔼🔽⏬]";
/** The repeat value: the shortest text before another marker or the end of the line. */
const REPEAT_VALUE = String.raw`.+?(?=\s*(?:${ANY_MARKER}|$))`;

/** The value form of each field's marker, the value in group 1. */
const VALUE_FORMS: Readonly<Record<MetaField, string>> = {
  start: String.raw`🛫\s*(${DATE}(?: ${TIME})?)`,
  scheduled: String.raw`⏳\s*(${DATE}(?: ${TIME})?)`,
  due: String.raw`📅\s*(${DATE}(?: ${TIME})?)`,
  reminder: String.raw`⏰\s*(${DATE} ${TIME})`,
  repeat: String.raw`🔁\s+(${REPEAT_VALUE})`,
  done: String.raw`✅\s*(${DATE})`,
  cancelled: String.raw`❌\s*(${DATE})`,
};

/** The first occurrence of a field's marker with its value. */
export const FIRST_VALUE: Readonly<Record<MetaField, RegExp>> = Object.fromEntries(
  Object.entries(VALUE_FORMS).map(([field, form]) => [field, new RegExp(form, "u")]),
) as Record<MetaField, RegExp>;

/** Every occurrence of a field's marker with its value and the white space before it. */
export const EVERY_VALUE: Readonly<Record<MetaField, RegExp>> = Object.fromEntries(
  Object.entries(VALUE_FORMS).map(([field, form]) => [field, new RegExp(String.raw`\s*${form}`, "gu")]),
) as Record<MetaField, RegExp>;

/** Any marker run: a stamp, a date, a reminder, a repeat rule or a single priority marker. */
export const TASK_MARKER_PATTERN = new RegExp(
  [
    String.raw`[✅❌]\s*${DATE}`,
    String.raw`[📅⏳🛫]\s*${DATE}(?: ${TIME})?`,
    String.raw`⏰\s*${DATE} ${TIME}`,
    String.raw`🔁\s+${REPEAT_VALUE}`,
    PRIORITY_MARKER,
  ].join("|"),
  "gu",
);

const PRIORITY_MARKER_RUN = new RegExp(String.raw`\s*${PRIORITY_MARKER}`, "gu");
const MARKER_RUN_WITH_SPACE = new RegExp(String.raw`\s*(?:${TASK_MARKER_PATTERN.source})`, "gu");

/** The level of the first priority marker of a text. */
export function firstPriority(text: string): Priority | undefined {
  let at = -1;
  let found: Priority | undefined;
  for (const level of PRIORITY_LEVELS) {
    const i = text.indexOf(PRIORITY_MARKERS[level]);
    if (i >= 0 && (at < 0 || i < at)) [at, found] = [i, level];
  }
  return found;
}

/** The text without its priority markers (each with the white space before it). */
export const withoutPriorityMarkers = (text: string): string => text.replace(PRIORITY_MARKER_RUN, "");

/** The marker runs of a text, without the white space before them (end exclusive). */
export function taskMetaRanges(text: string): { start: number; end: number }[] {
  return [...text.matchAll(TASK_MARKER_PATTERN)].map((m) => ({ start: m.index, end: m.index + m[0].length }));
}

/** The text without its marker runs (each with the white space before it), trimmed. */
export function stripTaskMarkers(text: string): string {
  return text.replace(MARKER_RUN_WITH_SPACE, "").trim();
}
