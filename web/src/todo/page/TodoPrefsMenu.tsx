// The narrow top bar's preferences: month view and lunar dates (check items that keep the menu open),
// then lists, filters, statistics and the syntax guide.
import { useRef, useState, type ReactNode } from "react";
import { useDismiss, useT } from "../../kit";
import { PageIcon, type PageIconName } from "./page-icons";

export interface TodoPrefsMenuProps {
  monthView: boolean;
  onMonthView(): void;
  lunar: boolean;
  onLunar(on: boolean): void;
  activeListName?: string;
  onLists?(): void;
  onFilters?(): void;
  onStats(): void;
  onSyntax(): void;
}

function Item({
  icon,
  label,
  checked,
  after,
  onSelect,
}: {
  icon?: PageIconName;
  label: string;
  checked?: boolean;
  after?: ReactNode;
  onSelect(): void;
}) {
  return (
    <button
      type="button"
      role={checked === undefined ? "menuitem" : "menuitemcheckbox"}
      aria-checked={checked}
      className="kit-menu-item todo-prefs-item"
      onClick={onSelect}
    >
      {icon && <PageIcon name={icon} />}
      <span className="todo-prefs-label">{label}</span>
      {after}
      {checked && <PageIcon name="check" size={14} />}
    </button>
  );
}

export function TodoPrefsMenu(props: TodoPrefsMenuProps) {
  const t = useT();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const close = useRef(() => setOpen(false)).current;
  useDismiss(root, open, close);
  const then = (run?: () => void) => () => {
    close();
    run?.();
  };
  return (
    <div className="kit-menu" ref={root}>
      <button
        type="button"
        className="todo-icon-button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label={t("todo.prefs.label")}
        onClick={() => setOpen((o) => !o)}
      >
        <PageIcon name="ellipsis" />
      </button>
      {open && (
        <div className="kit-menu-list todo-prefs-list" role="menu">
          <Item icon="calendar-days" label={t("todo.prefs.month-view")} checked={props.monthView} onSelect={props.onMonthView} />
          <Item icon="moon" label={t("todo.prefs.lunar")} checked={props.lunar} onSelect={() => props.onLunar(!props.lunar)} />
          <hr className="kit-menu-separator" />
          {props.onLists && (
            <Item
              icon="list"
              label={t("todo.prefs.lists")}
              after={props.activeListName && <span className="todo-prefs-after">{props.activeListName}</span>}
              onSelect={then(props.onLists)}
            />
          )}
          {props.onFilters && <Item icon="funnel" label={t("todo.prefs.filters")} onSelect={then(props.onFilters)} />}
          <Item icon="chart" label={t("todo.prefs.stats")} onSelect={then(props.onStats)} />
          <Item icon="help" label={t("todo.prefs.syntax")} onSelect={then(props.onSyntax)} />
        </div>
      )}
    </div>
  );
}
