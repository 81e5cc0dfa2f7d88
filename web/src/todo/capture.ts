// Quick add: one typed line split into a title, a priority word, a time and a date phrase, and
// written back as the body of a task line.
import { dateOnly, daysBetween, formatLocalDate, parseStrictDate, weekdayOf } from "./dates";
import { parseDatePhrase } from "./date-phrase";
import { FIELD_MARKERS, PRIORITY_MARKERS, type Priority } from "./markers";
import { parseTimePhrase, PERIOD_WORDS } from "./time-phrase";

export interface CaptureResult {
  title: string;
  /** "high" or "lowest" from a priority word; any level after a menu choice. */
  priority?: Priority;
  scheduled?: string;
  reminder?: string;
}

/** What the user picked in the capture bar's menu; each absent until picked. */
export interface CaptureChoices {
  /** A date, or "" after "Clear date". */
  scheduled?: string;
  /** A level, or null for none. */
  priority?: Priority | null;
  /** A list uid, or "" for no list. */
  listUid?: string;
}

const PRIORITY_WORD = /[!！]\s*(重要|高|不急|低)/;
const TIME_RUN = new RegExp(`(?:(?:${PERIOD_WORDS})\\s*)?\\d{1,2}\\s*(?::\\s*\\d{2}|[点时](?:\\s*半|\\s*\\d{1,2}\\s*分?)?)`, "g");
const CJK = "\\u4e00-\\u9fff";
const WEEKDAY = "[一二三四五六日天]";

/** The date forms, in the order that decides between candidates at the same start. */
const DATE_FORMS: readonly RegExp[] = [
  new RegExp(
    `大后天|两周后|一周后|下个月|月底|今晚|明早|下周${WEEKDAY}|星期${WEEKDAY}|周${WEEKDAY}|今天|明天|后天|(?:\\d+|[一两二三四五六七八九十])天后`,
    "g",
  ),
  /(?<!\d)\d{4}-\d{2}-\d{2}(?!\d)/g,
  new RegExp(`(?<!\\d)\\d{1,2}月\\d{1,2}[号日](?![${CJK}\\d])`, "g"),
  new RegExp(`(?<![${CJK}\\d第])\\d{1,2}[号日](?![${CJK}\\d])`, "g"),
  // A run glued to another "-" is part of a longer date ("2026-3-5"), which quick add does not read.
  new RegExp(`(?<![${CJK}\\d-])\\d{1,2}-\\d{1,2}(?![${CJK}\\d-])`, "g"),
];
const WEEK_WORD = /^(?:周|星期)/;
const NOT_THIS_WEEK = new Set(["每", "上", "本"]);
const EDGE = /^[\s，。；：、,.;:\-—]+|[\s，。；：、,.;:\-—]+$/g;

interface Found {
  index: number;
  text: string;
  value: string;
}

const cut = (text: string, found: Found) => `${text.slice(0, found.index)} ${text.slice(found.index + found.text.length)}`;

function normalise(text: string): string {
  return text
    .replace(/[\uFF10-\uFF19]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0))
    .replace(/：/g, ":")
    .replace(/\s+/g, " ")
    .trim();
}

/** The first time run not glued to a digit before it that reads as a time. */
function findTime(text: string): Found | null {
  const pattern = new RegExp(TIME_RUN.source, "g");
  for (let m = pattern.exec(text); m; m = pattern.exec(text)) {
    const value = /\d/.test(text[m.index - 1] ?? "") ? null : parseTimePhrase(m[0]);
    if (value !== null) return { index: m.index, text: m[0], value };
    pattern.lastIndex = m.index + 1;
  }
  return null;
}

/** The first candidate of a date form that names a date. */
function firstDate(text: string, form: RegExp, now: Date): Found | null {
  const pattern = new RegExp(form.source, "g");
  for (let m = pattern.exec(text); m; m = pattern.exec(text)) {
    const passedOver = WEEK_WORD.test(m[0]) && NOT_THIS_WEEK.has(text[m.index - 1] ?? "");
    const value = passedOver ? null : parseDatePhrase(m[0], now);
    if (value !== null) return { index: m.index, text: m[0], value };
  }
  return null;
}

/** The candidate that starts earliest; at the same start the form listed first. */
function findDate(text: string, now: Date): Found | null {
  let best: Found | null = null;
  for (const form of DATE_FORMS) {
    const found = firstDate(text, form, now);
    if (found && (!best || found.index < best.index)) best = found;
  }
  return best;
}

export function parseCaptureText(text: string, now: Date): CaptureResult | null {
  let rest = normalise(text);
  if (rest === "") return null;
  const result: CaptureResult = { title: "" };
  const priority = PRIORITY_WORD.exec(rest);
  if (priority) {
    result.priority = priority[1] === "不急" || priority[1] === "低" ? "lowest" : "high";
    rest = cut(rest, { index: priority.index, text: priority[0], value: "" });
  }
  const time = findTime(rest);
  if (time) rest = cut(rest, time);
  const date = findDate(rest, now);
  if (date) rest = cut(rest, date);
  result.title = rest.replace(/\s+/g, " ").replace(EDGE, "").trim();
  const scheduled = date?.value ?? (time ? formatLocalDate(now) : undefined);
  if (scheduled) result.scheduled = scheduled;
  if (time) result.reminder = `${scheduled} ${time.value}`;
  return result;
}

export interface CapturedTask {
  title: string;
  priority?: Priority;
  start?: string;
  scheduled?: string;
  due?: string;
  reminder?: string;
  repeat?: string;
}

/** The body of a task line: the title, the priority marker, then the date, reminder and repeat markers. */
export function formatCapturedTask(fields: CapturedTask): string {
  let out = fields.title.trimEnd();
  if (fields.priority) out += ` ${PRIORITY_MARKERS[fields.priority]}`;
  for (const field of ["start", "scheduled", "due", "reminder", "repeat"] as const) {
    const value = fields[field];
    if (value) out += ` ${FIELD_MARKERS[field]} ${value}`;
  }
  return out;
}

/** The parse with the menu's choices applied: a picked date takes the parsed time along; a cleared date drops it. */
export function mergeCaptureChoices(text: string, choices: CaptureChoices, now: Date): CaptureResult | null {
  const parsed = parseCaptureText(text, now);
  if (!parsed) return null;
  const time = parsed.reminder && parsed.reminder.length > 10 ? parsed.reminder.slice(11) : "";
  const scheduled = choices.scheduled !== undefined ? choices.scheduled : (parsed.scheduled ?? "");
  const priority = choices.priority !== undefined ? choices.priority : parsed.priority;
  const out: CaptureResult = { title: parsed.title };
  if (priority) out.priority = priority;
  if (scheduled !== "") out.scheduled = scheduled;
  if (scheduled !== "" && time !== "") out.reminder = `${scheduled} ${time}`;
  return out;
}

const WEEKDAY_KEYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"];

/** The capture bar's date chip: "No date", Today, Tomorrow, Day after tomorrow, a weekday within a week, else the date. */
export function captureDateLabel(date: string | undefined, time: string | undefined, now: Date, t: (key: string) => string): string {
  if (!date || !parseStrictDate(dateOnly(date))) return t("todo.capture.no-date");
  const today = formatLocalDate(now);
  const days = daysBetween(today, dateOnly(date));
  let label: string;
  if (days === 0) label = t("todo.date.today");
  else if (days === 1) label = t("todo.date.tomorrow");
  else if (days === 2) label = t("todo.capture.day-after");
  else if (days >= 3 && days <= 7) label = t(`todo.capture.weekday.${WEEKDAY_KEYS[weekdayOf(dateOnly(date))]}`);
  else label = date.slice(0, 4) === today.slice(0, 4) ? date.slice(5, 10) : date;
  return time ? `${label} ${time}` : label;
}
