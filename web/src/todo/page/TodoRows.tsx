// The rows of the two layouts. Wide: at least 66 px, a click opens the detail (or toggles the row's
// selection), a "More" menu. Narrow: a tap on the text opens the detail sheet.
import { memo } from "react";
import { isStaleTask, type TodoItem } from "../todo-items";
import { RowMeta, RowSubtasks, RowTitle } from "./RowParts";
import type { TodoRowActions } from "./row-actions";
import { TaskCheckbox } from "./TaskCheckbox";
import { TodoRowMenu } from "./TodoRowMenu";

/** The menu is built again only when its task or the page's actions change, not each time the row is drawn. */
const RowMenu = memo(TodoRowMenu);

interface RowProps {
  item: TodoItem;
  now: Date;
  actions: TodoRowActions;
}

export function TodoWideRow({
  item,
  now,
  actions,
  selecting,
  selected,
  onSelect,
}: RowProps & { selecting: boolean; selected: boolean; onSelect(): void }) {
  const toggle = selecting ? onSelect : actions.toggle && (() => actions.toggle!(item));
  return (
    <div
      className="todo-row todo-wide-row"
      data-selected={selected || undefined}
      onClick={selecting ? onSelect : actions.open && (() => actions.open!(item))}
    >
      {selecting ? <span className="todo-select-mark" data-on={selected || undefined} aria-hidden /> : null}
      <TaskCheckbox item={item} onToggle={toggle} />
      <div className="todo-row-body">
        <RowTitle item={item} muted={!item.checked && isStaleTask(item, now)} />
        <RowMeta item={item} now={now} />
        {!selecting && <RowSubtasks item={item} onToggle={actions.toggleSubtask && ((i) => actions.toggleSubtask!(item, i))} />}
      </div>
      {!selecting && <RowMenu item={item} actions={actions} />}
    </div>
  );
}

export function TodoNarrowRow({ item, now, actions, running }: RowProps & { running?: "running" | "paused" }) {
  return (
    <div className="todo-row todo-narrow-row">
      <TaskCheckbox item={item} onToggle={actions.toggle && (() => actions.toggle!(item))} />
      <div className="todo-row-body" onClick={actions.open && (() => actions.open!(item))}>
        <RowTitle item={item} muted={false} />
        <RowMeta item={item} now={now} running={running} />
        <RowSubtasks item={item} onToggle={actions.toggleSubtask && ((i) => actions.toggleSubtask!(item, i))} />
      </div>
    </div>
  );
}
