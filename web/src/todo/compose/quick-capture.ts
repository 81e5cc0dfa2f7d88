// The wide page's quick capture: the bar's text and choices read once more, the page's default day
// filled in when the text names neither a date nor a time, and the list the task goes to.
import { mergeCaptureChoices, type CaptureChoices } from "../capture";
import type { TaskDraft } from "../collection/transient";

export interface QuickCapture {
  draft: TaskDraft;
  /** The chosen list ("" for no list), else the page's active list, else none. */
  listUid: string;
}

/** The draft of a captured line, or null when nothing is left to store as its title. */
export function quickCaptureDraft(
  text: string,
  choices: CaptureChoices,
  now: Date,
  defaultDay: string | undefined,
  activeListUid?: string,
): QuickCapture | null {
  const merged = mergeCaptureChoices(text, choices, now);
  if (!merged || merged.title.trim() === "") return null;
  const draft: TaskDraft = { title: merged.title };
  if (merged.priority) draft.priority = merged.priority;
  if (merged.reminder) draft.reminder = merged.reminder;
  const scheduled = merged.scheduled ?? (choices.scheduled === undefined && !merged.reminder ? defaultDay : undefined);
  if (scheduled) draft.scheduled = scheduled;
  return { draft, listUid: choices.listUid ?? activeListUid ?? "" };
}
