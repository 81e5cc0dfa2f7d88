// The two series operations of a repeating task: skip one occurrence, and split one edited
// occurrence off the series.
import { nextOccurrence } from "./next-occurrence";
import { nextOccurrenceLine, seriesReference, shiftTaskMeta } from "./occurrence";
import { parseRepeatRule } from "./repeat-rule";
import { detailBlock } from "./task-detail";
import { splitContentLines, taskLineAt } from "./task-lines";
import { formatTaskMeta } from "./task-meta";

/** Moves the task to its next occurrence in place (its mark kept, stamps dropped, a spaced step not advanced). */
export function skipOccurrence(content: string, taskIndex: number, now: Date = new Date()): string {
  const task = taskLineAt(content, taskIndex);
  const rule = task?.meta.repeat === undefined ? undefined : parseRepeatRule(task.meta.repeat);
  if (!task || !rule) return content;
  const reference = seriesReference(rule, task.meta, now);
  const next = nextOccurrence(rule, reference, now);
  if (next === null) return content;
  const lines = splitContentLines(content);
  lines[task.lineNumber] = `${task.prefix}[${task.mark}]${formatTaskMeta(shiftTaskMeta(task.meta, reference, next, rule))}${task.cr}`;
  return lines.join("\n");
}

/**
 * `after` with the edited task made a one-off (its 🔁 removed, its mark and edits kept) and the
 * series of the task as it stood in `before` continued on a new line under it.
 */
export function detachOccurrence(before: string, after: string, taskIndex: number, now: Date = new Date()): string {
  const series = taskLineAt(before, taskIndex);
  if (!series?.meta.repeat || !parseRepeatRule(series.meta.repeat)) return after;
  const edited = taskLineAt(after, taskIndex);
  if (!edited) return after;
  const lines = splitContentLines(after);
  const { repeat: _repeat, ...oneOff } = edited.meta;
  lines[edited.lineNumber] = `${edited.prefix}[${edited.mark}]${formatTaskMeta(oneOff)}${edited.cr}`;
  const next = nextOccurrenceLine(series.prefix, series.meta, now, series.cr);
  if (next !== null) lines.splice(detailBlock(lines, edited.lineNumber).to, 0, next);
  return lines.join("\n");
}
