// The heading of a group: its title (a text key or a day) and its count; in the narrow layout a button
// that folds the group.
import { useT } from "../../kit";
import { longDayLabel } from "../day-labels";
import type { TodoGroup } from "../view/todo-view";
import { PageIcon } from "./page-icons";

export function groupTitle(group: Pick<TodoGroup, "titleKey" | "titleDate">, now: Date, t: (key: string) => string): string {
  if (group.titleKey) return t(group.titleKey);
  return group.titleDate ? longDayLabel(group.titleDate, now, t) : "";
}

export function GroupHeading({
  title,
  count,
  folded,
  onFold,
  extra,
}: {
  title: string;
  count: number;
  folded?: boolean;
  onFold?(): void;
  extra?: React.ReactNode;
}) {
  if (!onFold)
    return (
      <h3 className="todo-group-heading">
        <span>{title}</span>
        <span className="todo-group-count">{count}</span>
        {extra}
      </h3>
    );
  return (
    <h3 className="todo-group-heading">
      <button type="button" className="todo-group-fold" aria-expanded={!folded} onClick={onFold}>
        <span>{title}</span>
        <span className="todo-group-count">{count}</span>
        <span className="todo-group-chevron" data-folded={folded || undefined}>
          <PageIcon name="chevron" size={14} />
        </span>
      </button>
    </h3>
  );
}

export const useGroupTitle = () => {
  const t = useT();
  return (group: Pick<TodoGroup, "titleKey" | "titleDate">, now: Date) => groupTitle(group, now, t);
};
