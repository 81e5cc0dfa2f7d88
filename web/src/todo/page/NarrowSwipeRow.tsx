// A narrow row in its swipe: right to complete; left for "To note" (transient tasks), "Delete" and,
// for an open task of today that is not the timed one, "Start".
import { useT } from "../../kit";
import { SwipeableRow } from "../actions/SwipeableRow";
import { formatLocalDate } from "../dates";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { taskGroupOf } from "../view/task-groups";
import type { TodoRowActions } from "./row-actions";
import { TodoNarrowRow } from "./TodoRows";

/** Whether the row offers "Start": an open task of today's group, or any open task while today is the selected day. */
export function startsFromRow(item: TodoItem, now: Date, day: string | null, runningKey: string | undefined): boolean {
  if (item.checked || item.cancelled !== undefined || taskKeyOf(item) === runningKey) return false;
  return day ? day === formatLocalDate(now) : taskGroupOf(item, now) === "today";
}

export function NarrowSwipeRow({
  item,
  now,
  day,
  actions,
  runningKey,
  running,
}: {
  item: TodoItem;
  now: Date;
  day: string | null;
  actions: TodoRowActions;
  runningKey?: string;
  /** The timer's state when this row's task is the timed one. */
  running?: "running" | "paused";
}) {
  const t = useT();
  const row = <TodoNarrowRow item={item} now={now} actions={actions} running={running} />;
  if (item.checked) return row;
  const on = (run: ((item: TodoItem) => void) | undefined) => run && (() => run(item));
  return (
    <SwipeableRow
      onComplete={on(actions.toggle)}
      onDelete={on(actions.remove)}
      onCreateNote={item.transientId !== undefined ? on(actions.toNote) : undefined}
      onStart={startsFromRow(item, now, day, runningKey) ? on(actions.start) : undefined}
      startLabel={t("todo.run.start-task", { text: item.text })}
    >
      {row}
    </SwipeableRow>
  );
}
