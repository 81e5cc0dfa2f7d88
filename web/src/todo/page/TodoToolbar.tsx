// The wide top bar's tools: the sort choices and the selection toggle.
import { Menu, useT } from "../../kit";
import { TODO_SORTS, type TodoSort } from "../view/todo-view";
import { PageIcon } from "./page-icons";

export function TodoToolbar({
  sort,
  onSort,
  selecting,
  onSelecting,
}: {
  sort: TodoSort;
  onSort(sort: TodoSort): void;
  selecting: boolean;
  onSelecting(on: boolean): void;
}) {
  const t = useT();
  return (
    <div className="todo-toolbar">
      <Menu
        label={t("todo.sort.label")}
        trigger={<PageIcon name="sort" />}
        items={TODO_SORTS.map((choice) => ({
          key: choice,
          label: (
            <span className="todo-menu-check" data-checked={choice === sort || undefined}>
              {t(`todo.sort.${choice}`)}
            </span>
          ),
          onSelect: () => onSort(choice),
        }))}
      />
      <button
        type="button"
        className="todo-icon-button"
        aria-label={t("todo.select.toggle")}
        aria-pressed={selecting}
        onClick={() => onSelecting(!selecting)}
      >
        <PageIcon name="square-dashed" />
      </button>
    </div>
  );
}
