// A task line's text after the box, read into its title and marker values and written back in
// the one canonical marker order.
import { EVERY_VALUE, FIELD_MARKERS, FIRST_VALUE, type MetaField } from "./markers";

export interface TaskMeta {
  /** The text after the box without the date, reminder, repeat and stamp markers; priority markers stay. */
  body: string;
  start?: string;
  scheduled?: string;
  due?: string;
  reminder?: string;
  repeat?: string;
  done?: string;
  cancelled?: string;
}

const READ_ORDER: readonly MetaField[] = ["start", "scheduled", "due", "reminder", "repeat", "done", "cancelled"];
const WRITE_ORDER: readonly MetaField[] = ["start", "scheduled", "due", "reminder", "repeat"];

/** Reads each marker's first value and takes every occurrence of it out of the body. */
export function parseTaskMeta(text: string): TaskMeta {
  let rest = text;
  const meta: Partial<Record<MetaField, string>> = {};
  for (const field of READ_ORDER) {
    const first = FIRST_VALUE[field].exec(rest);
    if (!first) continue;
    meta[field] = first[1];
    rest = rest.replace(EVERY_VALUE[field], "");
  }
  return { body: rest.trimEnd(), ...meta };
}

const present = (value: string | undefined): value is string => value !== undefined && value !== "";

/** The body followed by the markers in canonical order; a cancelled stamp wins over a done stamp. */
export function formatTaskMeta(meta: TaskMeta): string {
  let out = meta.body;
  for (const field of WRITE_ORDER) if (present(meta[field])) out += ` ${FIELD_MARKERS[field]} ${meta[field]}`;
  if (present(meta.cancelled)) out += ` ❌ ${meta.cancelled}`;
  else if (present(meta.done)) out += ` ✅ ${meta.done}`;
  return out;
}

/** Whether the line carries a done or cancelled stamp. */
export const isStamped = (meta: TaskMeta): boolean => present(meta.done) || present(meta.cancelled);
