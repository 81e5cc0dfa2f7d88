// The names and colours of lists and priorities in the statistics' cards.
import { OTHER_LISTS, type ListCount, type PriorityKey } from "./figures";
import { NO_LIST } from "./readings";

type Lookup = (key: string) => string;

export function listLabel(entry: Pick<ListCount, "key" | "name">, t: Lookup): string {
  if (entry.key === NO_LIST) return t("todo.stats.no-list");
  if (entry.key === OTHER_LISTS) return t("todo.stats.other");
  return entry.name ?? entry.key;
}

export const priorityLabel = (key: PriorityKey, t: Lookup): string =>
  key === "none" ? t("todo.stats.priority-none") : t(`todo.priority.quadrant.${key}`);

const LIST_COLOURS = ["var(--chart-seq-5)", "var(--chart-seq-4)", "var(--chart-seq-3)", "var(--chart-seq-2)", "var(--chart-seq-1)"];
export const NONE_COLOUR = "var(--chart-none)";

/** A list entry's colour by its position among the real lists. */
export const listColour = (key: string, position: number): string =>
  key === NO_LIST || key === OTHER_LISTS ? NONE_COLOUR : (LIST_COLOURS[position] ?? NONE_COLOUR);

export const PRIORITY_COLOURS: Readonly<Record<PriorityKey, string>> = {
  high: "var(--todo-priority-high)",
  medium: "var(--todo-priority-medium)",
  low: "var(--todo-priority-low)",
  lowest: "var(--todo-priority-lowest)",
  none: NONE_COLOUR,
};

export const HEAT_COLOURS = ["var(--chart-none)", "var(--chart-seq-1)", "var(--chart-seq-2)", "var(--chart-seq-4)", "var(--chart-seq-5)"];

/** The text keys of the weekdays, Monday first. */
export const WEEKDAY_KEYS = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"] as const;
