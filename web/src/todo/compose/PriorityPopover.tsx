// The composer's priority choice: the four levels by numeral and quadrant name, and "None".
import { useRef } from "react";
import { useDismiss, useT } from "../../kit";
import { PRIORITY_LEVELS, type Priority } from "../markers";
import { PRIORITY_NUMERALS, priorityQuadrantLabel } from "../priority";

export function PriorityPopover({
  value,
  onPick,
  onClose,
}: {
  value: Priority | null;
  onPick(priority: Priority | null): void;
  onClose(): void;
}) {
  const t = useT();
  const root = useRef<HTMLDivElement>(null);
  useDismiss(root, true, onClose);
  const row = (level: Priority | null) => (
    <button
      key={level ?? "none"}
      type="button"
      role="menuitemradio"
      aria-checked={value === level}
      className="todo-capture-item"
      onClick={() => {
        onClose();
        onPick(level);
      }}
    >
      <span>{level ? `${PRIORITY_NUMERALS[level]} ${priorityQuadrantLabel(level, t)}` : t("todo.detail.priority-none")}</span>
      {value === level && <span aria-hidden="true">✓</span>}
    </button>
  );
  return (
    <div ref={root} role="menu" className="todo-composer-popover">
      {PRIORITY_LEVELS.map(row)}
      {row(null)}
    </div>
  );
}
