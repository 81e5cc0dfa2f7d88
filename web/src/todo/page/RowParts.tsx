// The parts every task row shows: its title, the meta line and the sub-tasks of its detail block.
import { memo, useMemo } from "react";
import { useT } from "../../kit";
import { parseTaskDetail } from "../task-detail";
import { TaskTitleText } from "../TaskTitleText";
import { isOverdue, type TodoItem } from "../todo-items";
import { PageIcon } from "./page-icons";
import { rowDateLabel } from "./row-meta";
import { memoSubtasks, memoTitleOf } from "./row-texts";

// The title and the meta line depend on their properties alone: a row drawn again with the same task skips them.
export const RowTitle = memo(function RowTitle({ item, muted }: { item: TodoItem; muted: boolean }) {
  return (
    <div className="todo-row-title" data-closed={item.checked || undefined} data-muted={muted || undefined}>
      <TaskTitleText text={item.text} />
    </div>
  );
});

export const RowMeta = memo(function RowMeta({ item, now, running }: { item: TodoItem; now: Date; running?: "running" | "paused" }) {
  const t = useT();
  const overdue = !item.checked && isOverdue(item.due, now);
  const parts = [rowDateLabel(item, now, t), item.memoName ? memoTitleOf(item.sourceContent) : ""].filter(Boolean);
  if (!overdue && parts.length === 0 && !item.repeat && !running) return null;
  return (
    <div className="todo-row-meta">
      {overdue && <span className="todo-row-overdue">{t("todo.row.overdue")} · </span>}
      {parts.join(" · ")}
      {item.repeat && (
        <span className="todo-row-repeat" role="img" aria-label={t("todo.row.repeat")}>
          <PageIcon name="repeat" size={12} />
        </span>
      )}
      {running && <span className="todo-row-running">● {t(running === "running" ? "todo.row.running" : "todo.row.paused")}</span>}
    </div>
  );
});

export function RowSubtasks({ item, onToggle }: { item: TodoItem; onToggle?(index: number): void }) {
  const subtasks = useMemo(
    () =>
      item.transientId !== undefined
        ? parseTaskDetail((item.description ?? "").split("\n")).subtasks
        : memoSubtasks(item.sourceContent, item.taskIndex),
    [item],
  );
  if (subtasks.length === 0) return null;
  return (
    <ul className="todo-row-subtasks">
      {subtasks.map((subtask, i) => (
        <li key={i} data-done={subtask.done || undefined}>
          <button
            type="button"
            className="todo-subtask-check"
            aria-label={subtask.text}
            aria-pressed={subtask.done}
            disabled={!onToggle}
            onClick={(e) => {
              e.stopPropagation();
              onToggle?.(i);
            }}
          />
          <span>{subtask.text}</span>
        </li>
      ))}
    </ul>
  );
}
