// The detail's sub-tasks: an input that appends one on Enter, the progress, and rows that tick,
// reorder (drag handle, or the arrow keys on it) and remove. Rows with equal texts stay distinct:
// a row is known by the number of earlier rows of the same text and the text.
import { useState } from "react";
import { useT } from "../../kit";
import { movedOrder, useListDrag } from "../lists/use-list-drag";
import type { Subtask } from "../task-detail";

export const subtaskKeys = (subtasks: readonly Subtask[]): string[] =>
  subtasks.map((s, i) => `${subtasks.slice(0, i).filter((o) => o.text === s.text).length}:${s.text}`);

/** The sub-tasks in the order of `keys` (a reordering of `subtaskKeys`). */
export function reorderedSubtasks(subtasks: readonly Subtask[], keys: readonly string[]): Subtask[] {
  const byKey = new Map(subtaskKeys(subtasks).map((key, i) => [key, subtasks[i]!]));
  return keys.flatMap((key) => byKey.get(key) ?? []);
}

export function SubtaskEditor({ subtasks, onChange }: { subtasks: Subtask[]; onChange(subtasks: Subtask[]): void }) {
  const t = useT();
  const [text, setText] = useState("");
  const keys = subtaskKeys(subtasks);
  const move = (order: string[]) => onChange(reorderedSubtasks(subtasks, order));
  const { dragging, handlers } = useListDrag(keys, move);
  const done = subtasks.filter((s) => s.done).length;
  return (
    <div className="todo-detail-subtasks">
      <div className="todo-subtask-add">
        <input
          value={text}
          placeholder={t("todo.detail.subtask")}
          onChange={(e) => setText(e.target.value)}
          onKeyDown={(e) => {
            if (e.key !== "Enter" || e.nativeEvent.isComposing || text.trim() === "") return;
            onChange([...subtasks, { text: text.trim(), done: false }]);
            setText("");
          }}
        />
        {subtasks.length > 0 && <span className="todo-subtask-progress">{`${done}/${subtasks.length}`}</span>}
      </div>
      {subtasks.map((s, i) => (
        <div key={keys[i]} className="todo-detail-subtask" data-drag-key={keys[i]} data-dragging={dragging === keys[i] || undefined}>
          <button
            type="button"
            className="todo-subtask-check"
            aria-label={s.text}
            aria-pressed={s.done}
            onClick={() => onChange(subtasks.map((o, j) => (j === i ? { ...o, done: !o.done } : o)))}
          />
          <span data-done={s.done || undefined}>{s.text}</span>
          <button
            type="button"
            className="todo-subtask-handle"
            aria-label={t("todo.detail.reorder-subtask")}
            {...handlers(keys[i]!)}
            onKeyDown={(e) => {
              const to = e.key === "ArrowUp" ? i - 1 : e.key === "ArrowDown" ? i + 1 : -1;
              if (to < 0 || to >= subtasks.length) return;
              e.preventDefault();
              move(movedOrder(keys, keys[i]!, keys[to]!));
            }}
          >
            ⠿
          </button>
          <button
            type="button"
            className="todo-subtask-remove"
            aria-label={t("todo.detail.remove-subtask")}
            onClick={() => onChange(subtasks.filter((_, j) => j !== i))}
          >
            −
          </button>
        </div>
      ))}
    </div>
  );
}
