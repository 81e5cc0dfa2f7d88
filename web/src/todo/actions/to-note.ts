// A transient task turned into a note: a heading with its title, its task line and its detail block.
import { formatCapturedTask } from "../capture";
import { parseTaskDetail, taskDetailMarkdown } from "../task-detail";
import type { TodoItem } from "../todo-items";

export function transientNoteContent(item: TodoItem): string {
  const line = formatCapturedTask({
    title: item.text,
    ...(item.priority && { priority: item.priority }),
    ...(item.scheduled && { scheduled: item.scheduled }),
    ...(item.due && { due: item.due }),
    ...(item.reminder && { reminder: item.reminder }),
  });
  const detail = taskDetailMarkdown(parseTaskDetail((item.description ?? "").split("\n")), "  ");
  return [`# ${item.text}`, "", `- [ ] ${line}`, ...detail].join("\n");
}
