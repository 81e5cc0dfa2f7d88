// What the capture bar shows for its text and choices: the date, time and priority the parse and
// the menu give, and the list the task goes to.
import { mergeCaptureChoices, type CaptureChoices, type CaptureResult } from "../capture";
import type { Priority } from "../markers";

export interface CaptureView {
  merged: CaptureResult | null;
  /** The chosen date when picked (also ""), else the parsed one, else the default day, else "". */
  date: string;
  time: string;
  priority: Priority | null;
  /** The chosen list when picked, else the active list, else "". */
  listUid: string;
}

export function captureView(
  text: string,
  choices: CaptureChoices,
  now: Date,
  defaultDay: string | undefined,
  activeListUid: string | undefined,
): CaptureView {
  const merged = mergeCaptureChoices(text, choices, now);
  const date = choices.scheduled ?? merged?.scheduled ?? defaultDay ?? "";
  const reminder = merged?.reminder ?? "";
  return {
    merged,
    date,
    time: reminder.length > 10 ? reminder.slice(11) : "",
    priority: merged?.priority ?? (choices.priority !== undefined ? choices.priority : null),
    listUid: choices.listUid ?? activeListUid ?? "",
  };
}
