// The first section of the to-do sidebar: the quick filters with their counts, the active one marked.
import { useMemo } from "react";
import { useT } from "../../kit";
import type { TodoItem } from "../todo-items";
import { QUICK_FILTERS, quickFilterCount, type QuickFilter } from "../view/quick-filters";
import { PageIcon } from "./page-icons";

export function QuickFilterNav({
  items,
  now,
  active,
  onPick,
}: {
  items: readonly TodoItem[];
  now: Date;
  active: QuickFilter | null;
  onPick(quick: QuickFilter): void;
}) {
  const t = useT();
  const counts = useMemo(() => QUICK_FILTERS.map((q) => quickFilterCount(items, q.id, now)), [items, now]);
  return (
    <nav className="todo-sidebar-section" aria-label={t("todo.quick.title")}>
      <h2 className="todo-sidebar-heading">{t("todo.quick.title")}</h2>
      {QUICK_FILTERS.map((quick, i) => (
        <button
          key={quick.id}
          type="button"
          className="todo-sidebar-row"
          aria-current={active === quick.id ? "page" : undefined}
          onClick={() => onPick(quick.id)}
        >
          <PageIcon name={quick.icon} />
          <span className="todo-sidebar-label">{t(quick.labelKey)}</span>
          <span className="todo-sidebar-count">{counts[i]}</span>
        </button>
      ))}
    </nav>
  );
}
