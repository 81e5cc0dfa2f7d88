// The detail's draft of one task: built from the item, compared with it, and turned into the memo's
// new text (memo tasks) or the transient task's fields.
import { dateOnly, parseStrictDate } from "../dates";
import type { Priority } from "../markers";
import { formatRepeatRule, parseRepeatRule } from "../repeat-rule";
import { parseTaskDetail, readTaskDetail, taskDetailLines, type Subtask } from "../task-detail";
import { renameTask, setTaskField, setTaskPriority, setTaskReminder, setTaskRepeat, writeTaskDetail } from "../task-write";
import type { TodoItem } from "../todo-items";

export interface TaskDraft {
  title: string;
  priority: Priority | null;
  start: string;
  scheduled: string;
  due: string;
  reminder: string;
  repeat: string;
  repeatUntil: string;
  note: string;
  images: string[];
  subtasks: Subtask[];
  listUid: string;
}

export const DRAFT_CONTENT_FIELDS = [
  "title",
  "priority",
  "start",
  "scheduled",
  "due",
  "reminder",
  "repeat",
  "repeatUntil",
  "note",
  "images",
  "subtasks",
] as const;

const detailOf = (item: TodoItem) =>
  item.transientId !== undefined
    ? parseTaskDetail((item.description ?? "").split("\n"))
    : readTaskDetail(item.sourceContent, item.taskIndex);

export function draftFromItem(item: TodoItem): TaskDraft {
  const raw = item.repeat?.raw ?? "";
  const rule = raw ? parseRepeatRule(raw) : undefined;
  const detail = detailOf(item);
  return {
    title: item.text,
    priority: item.priority ?? null,
    start: item.start ?? "",
    scheduled: item.scheduled ?? "",
    due: item.due ?? "",
    reminder: item.reminder ?? "",
    repeat: rule ? formatRepeatRule({ ...rule, until: undefined }) : raw,
    repeatUntil: rule?.until ?? "",
    note: detail.note,
    images: detail.images,
    subtasks: detail.subtasks,
    listUid: item.listUid ?? "",
  };
}

const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

export function draftChanges(item: TodoItem, draft: TaskDraft): { content: boolean; list: boolean } {
  const base = draftFromItem(item);
  return { content: DRAFT_CONTENT_FIELDS.some((f) => !same(base[f], draft[f])), list: base.listUid !== draft.listUid };
}

export function draftRepeatText(draft: TaskDraft): string {
  if (draft.repeat.trim() === "") return "";
  const rule = parseRepeatRule(draft.repeat);
  if (rule) return formatRepeatRule({ ...rule, until: draft.repeatUntil || undefined });
  return draft.repeatUntil ? `${draft.repeat} until ${draft.repeatUntil}` : draft.repeat;
}

const DATE_TIME = /^(\d{4}-\d{2}-\d{2})(?: ([01]\d|2[0-3]):[0-5]\d)?$/;
const REMINDER = /^(\d{4}-\d{2}-\d{2}) ([01]\d|2[0-3]):[0-5]\d$/;

/** Why a typed value cannot be written (a text key), or null when it reads; empty values always read. */
export function draftProblem(field: "start" | "scheduled" | "due" | "reminder" | "repeat" | "repeatUntil", value: string): string | null {
  const text = value.trim();
  if (text === "") return null;
  if (field === "repeat") return parseRepeatRule(text) ? null : "todo.detail.bad-repeat";
  const m = (field === "reminder" ? REMINDER : field === "repeatUntil" ? /^(\d{4}-\d{2}-\d{2})$/ : DATE_TIME).exec(text);
  if (!m || !parseStrictDate(dateOnly(m[1]!))) return field === "reminder" ? "todo.detail.bad-reminder" : "todo.detail.bad-date";
  return null;
}

/** The fields of the draft that do not read, each with its reason. */
export function draftProblems(draft: TaskDraft): Partial<Record<keyof TaskDraft, string>> {
  const out: Partial<Record<keyof TaskDraft, string>> = {};
  for (const field of ["start", "scheduled", "due", "reminder", "repeat", "repeatUntil"] as const) {
    const problem = draftProblem(field, draft[field]);
    if (problem) out[field] = problem;
  }
  return out;
}

export function applyDraftToContent(item: TodoItem, draft: TaskDraft): string {
  const i = item.taskIndex;
  let content = renameTask(item.sourceContent, i, draft.title);
  content = setTaskPriority(content, i, draft.priority);
  for (const field of ["start", "scheduled", "due"] as const) content = setTaskField(content, i, field, draft[field].trim() || null);
  content = setTaskReminder(content, i, draft.reminder.trim() || null);
  content = setTaskRepeat(content, i, draftRepeatText(draft) || null);
  return writeTaskDetail(content, i, { note: draft.note, images: draft.images, subtasks: draft.subtasks });
}

export const draftDescription = (draft: TaskDraft): string =>
  taskDetailLines({ note: draft.note, images: draft.images, subtasks: draft.subtasks }).join("\n");

/** Whether saving the draft moves a date of a repeating task without changing its rule: the series question. */
export function asksSeries(item: TodoItem, draft: TaskDraft): boolean {
  const base = draftFromItem(item);
  if (!item.repeat || base.repeat !== draft.repeat) return false;
  return (["start", "scheduled", "due"] as const).some((f) => base[f] !== draft[f]);
}

/**
 * The item an action of the panel works on: the unsaved draft applied, so that the draft and the
 * action land in one write. A memo task carries the draft's text as its `sourceContent` and the
 * note's text as last read as its `storedContent`, from which the write starts.
 */
export function itemForAction(item: TodoItem, draft: TaskDraft): TodoItem {
  if (item.transientId !== undefined) return itemWithDraft(item, draft);
  if (!draftChanges(item, draft).content) return item;
  return { ...itemWithDraft(item, draft, applyDraftToContent(item, draft)), storedContent: item.storedContent ?? item.sourceContent };
}

export function itemWithDraft(item: TodoItem, draft: TaskDraft, content?: string): TodoItem {
  const out: TodoItem = { ...item, text: draft.title };
  for (const f of ["start", "scheduled", "due", "reminder"] as const) {
    if (draft[f]) out[f] = draft[f];
    else delete out[f];
  }
  if (draft.priority) out.priority = draft.priority;
  else delete out.priority;
  const repeat = draftRepeatText(draft);
  if (repeat) out.repeat = { raw: repeat };
  else delete out.repeat;
  if (draft.listUid) out.listUid = draft.listUid;
  else delete out.listUid;
  if (item.transientId !== undefined) out.description = draftDescription(draft);
  if (content !== undefined) out.sourceContent = content;
  return out;
}
