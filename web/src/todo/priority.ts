// What the to-do pages draw for a priority level: its colour variable, numeral, ring border and
// quadrant name.
import type { Priority } from "./markers";

export const PRIORITY_COLORS: Readonly<Record<Priority, string>> = {
  high: "var(--todo-priority-high)",
  medium: "var(--todo-priority-medium)",
  low: "var(--todo-priority-low)",
  lowest: "var(--todo-priority-lowest)",
};

export const PRIORITY_NUMERALS: Readonly<Record<Priority, string>> = { high: "I", medium: "II", low: "III", lowest: "IV" };

/** The border of a task's check ring in its level's colour. */
export const PRIORITY_RING_STYLES: Readonly<Record<Priority, { borderColor: string }>> = {
  high: { borderColor: PRIORITY_COLORS.high },
  medium: { borderColor: PRIORITY_COLORS.medium },
  low: { borderColor: PRIORITY_COLORS.low },
  lowest: { borderColor: PRIORITY_COLORS.lowest },
};

/** The quadrant name of a level: "Important & urgent" … "Neither important nor urgent". */
export const priorityQuadrantLabel = (priority: Priority, t: (key: string) => string): string => t(`todo.priority.quadrant.${priority}`);
