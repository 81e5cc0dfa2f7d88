// The round box of a task: filled with a check when closed, a ring in the priority's colour with its
// icon when open with a priority, a plain ring otherwise.
import { PriorityIcon } from "../icons";
import { PRIORITY_RING_STYLES } from "../priority";
import type { TodoItem } from "../todo-items";
import { PageIcon } from "./page-icons";

export function TaskCheckbox({ item, onToggle }: { item: TodoItem; onToggle?(): void }) {
  const ring = !item.checked && item.priority ? PRIORITY_RING_STYLES[item.priority] : undefined;
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={item.checked}
      aria-label={item.text}
      className="todo-check"
      data-checked={item.checked || undefined}
      style={ring}
      disabled={!onToggle}
      onClick={(e) => {
        e.stopPropagation();
        onToggle?.();
      }}
    >
      {item.checked ? <PageIcon name="check" size={12} /> : item.priority ? <PriorityIcon priority={item.priority} size={11} /> : null}
    </button>
  );
}
