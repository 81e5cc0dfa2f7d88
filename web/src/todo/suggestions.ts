// The "@" suggestions of a task line in the memo composer: date phrases that write a due, start
// or planned date, and the four priority levels.
import { parseDatePhrase } from "./date-phrase";
import { FIELD_MARKERS, type DateField, type Priority } from "./markers";

export interface DateSuggestion {
  label: string;
  date: string;
  field: DateField;
}

export interface PrioritySuggestion {
  label: string;
  insert: string;
  priority: Priority;
}

const DATE_PREFIXES: readonly [string, DateField][] = [
  ["开始", "start"],
  ["计划", "scheduled"],
];
const SUGGESTED_PHRASES = ["今天", "明天", "后天", "下周一", "一周后", "下个月", "月底"];
const MAX_DATE_SUGGESTIONS = 6;

const PRIORITY_SUGGESTIONS: readonly (PrioritySuggestion & { words: string })[] = [
  { label: "重要且紧急", insert: "⏫", priority: "high", words: "重要且紧急高优先要紧" },
  { label: "重要不紧急", insert: "🔼", priority: "medium", words: "重要不紧急中优先" },
  { label: "紧急不重要", insert: "🔽", priority: "low", words: "紧急不重要低优先" },
  { label: "不重要不紧急", insert: "⏬", priority: "lowest", words: "不重要不紧急最末优先不急" },
];

/** The marker of a date field: 📅 due, 🛫 start, ⏳ anything else. */
export const dateFieldMarker = (field: string): string =>
  field === "due" || field === "start" ? FIELD_MARKERS[field] : FIELD_MARKERS.scheduled;

/** A bullet task line up to its box: the only lines the "@" list shows on. */
export const TASK_SUGGESTION_LINE = /^\s*(?:>+\s*)?[-*+]\s+\[[ xX]\]/;

/** The query as a date of its own, then each suggested phrase it is part of; at most six. */
export function todoDateSuggestions(query: string, now: Date): DateSuggestion[] {
  const q = query.trim();
  const [prefix, field] = DATE_PREFIXES.find(([p]) => q.startsWith(p)) ?? ["", "due" as DateField];
  const rest = q.slice(prefix.length);
  const out: DateSuggestion[] = [];
  const typed = rest === "" ? null : parseDatePhrase(rest, now);
  if (typed !== null) out.push({ label: q, date: typed, field });
  for (const phrase of SUGGESTED_PHRASES) {
    if ((rest !== "" && !phrase.includes(rest)) || phrase === rest) continue;
    out.push({ label: prefix + phrase, date: parseDatePhrase(phrase, now)!, field });
  }
  return out.slice(0, MAX_DATE_SUGGESTIONS);
}

/** The levels whose label or search words hold the query; all four for an empty query. */
export function todoPrioritySuggestions(query: string): PrioritySuggestion[] {
  const q = query.trim();
  return PRIORITY_SUGGESTIONS.filter((s) => q === "" || s.label.includes(q) || s.words.includes(q)).map(({ label, insert, priority }) => ({
    label,
    insert,
    priority,
  }));
}

export type TodoSuggestion = { kind: "date"; item: DateSuggestion } | { kind: "priority"; item: PrioritySuggestion };

/** Dates, then priorities, for the query typed after "@". */
export function todoSuggestions(query: string, now: Date): TodoSuggestion[] {
  return [
    ...todoDateSuggestions(query, now).map((item) => ({ kind: "date" as const, item })),
    ...todoPrioritySuggestions(query).map((item) => ({ kind: "priority" as const, item })),
  ];
}

/** What a pick writes in place of "@" and its query. */
export const suggestionInsert = (s: TodoSuggestion): string =>
  s.kind === "priority" ? `${s.item.insert} ` : `${dateFieldMarker(s.item.field)} ${s.item.date} `;
