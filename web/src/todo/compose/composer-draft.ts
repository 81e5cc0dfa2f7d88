// The narrow composer's draft: what was set by hand, what the live parse of the title fills in
// where nothing was, the title to send, and "Tidy this line".
import { parseCaptureText } from "../capture";
import type { TaskDraft } from "../collection/transient";
import type { Priority } from "../markers";

/** Held by the page while the composer is closed. An absent field was not chosen by hand; "" or null was cleared by hand. */
export interface ComposerDraft {
  title: string;
  note?: string;
  start?: string;
  scheduled?: string;
  due?: string;
  reminder?: string;
  priority?: Priority | null;
}

export const TITLE_LIMIT = 160;
export const NOTE_LIMIT = 500;

const PARSED_FIELDS = ["scheduled", "reminder", "priority"] as const;

/** The draft with the parsed planned date, reminder and priority wherever it has no value of its own. */
export function effectiveDraft(draft: ComposerDraft, now: Date): ComposerDraft {
  const parsed = parseCaptureText(draft.title, now);
  const out: ComposerDraft = { ...draft };
  for (const field of PARSED_FIELDS) if (out[field] === undefined && parsed?.[field]) Object.assign(out, { [field]: parsed[field] });
  return out;
}

/** The parsed title when the title parses, else the title, trimmed. */
export const titleToSend = (draft: ComposerDraft, now: Date): string => (parseCaptureText(draft.title, now)?.title ?? draft.title).trim();

/** What a send stores: the effective fields, the title to send and the trimmed note (none when empty). */
export function draftToSave(draft: ComposerDraft, now: Date): TaskDraft {
  const effective = effectiveDraft(draft, now);
  const out: TaskDraft = { title: titleToSend(draft, now) };
  const note = draft.note?.trim();
  if (note) out.note = note;
  if (effective.priority) out.priority = effective.priority;
  for (const field of ["scheduled", "due", "reminder"] as const) if (effective[field]) out[field] = effective[field];
  return out;
}

/** "Tidy this line": the parsed fields the draft lacks copied in, and the title cut down when anything was read. */
export function tidyDraft(draft: ComposerDraft, now: Date): { draft: ComposerDraft; tidied: boolean } {
  const parsed = parseCaptureText(draft.title, now);
  if (!parsed) return { draft, tidied: false };
  const out: ComposerDraft = { ...draft };
  let filled = false;
  for (const field of PARSED_FIELDS)
    if (out[field] === undefined && parsed[field]) {
      Object.assign(out, { [field]: parsed[field] });
      filled = true;
    }
  if (parsed.title === "" && !filled) return { draft, tidied: false };
  out.title = parsed.title || draft.title;
  return { draft: out, tidied: true };
}
