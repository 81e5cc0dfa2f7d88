// The wide layout: the quick filters in the sidebar's lower area, a top bar with the title, sort and
// selection tools and the statistics button, then the grouped list with the tail of closed tasks.
import { useCallback, useMemo, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { useClaimSidebarSlot } from "../../sidebar";
import { useT } from "../../kit";
import { longDayLabel } from "../day-labels";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { QUICK_FILTERS, type QuickFilter } from "../view/quick-filters";
import { byClosedDateDesc } from "../view/task-groups";
import { applySort, buildTodoView, type TodoSort } from "../view/todo-view";
import { GroupHeading, useGroupTitle } from "./GroupHeading";
import { listEntries, type ListEntry } from "./list-entries";
import { PageIcon } from "./page-icons";
import { QuickFilterNav } from "./QuickFilterNav";
import type { TodoRowActions } from "./row-actions";
import type { TodoCollection } from "./todo-collection";
import { TodoEmpty, TodoLoadError, TodoLoadingRows, TodoTruncated } from "./TodoStates";
import { TodoList } from "./TodoList";
import { TodoWideRow } from "./TodoRows";
import { TodoToolbar } from "./TodoToolbar";
import { matchesSearch } from "../lists/filter-match";
import type { ListPageOps } from "../lists/list-page";
import { TodoSidebarNav } from "../lists/TodoSidebarNav";
import { SearchButton, SearchField, useWideSearch } from "../lists/use-wide-search";

const NO_FOLDS = new Set<string>();

export interface WideTodoProps {
  collection: TodoCollection;
  now: Date;
  day: string | null;
  quick: QuickFilter | null;
  onQuick(quick: QuickFilter): void;
  actions: TodoRowActions;
  onStats(): void;
  /** Drawn at the right of the list (the task detail). */
  aside?: ReactNode;
  /** The whole collection, which the sidebar counts over (`collection` holds what the filter keeps). */
  allItems: readonly TodoItem[];
  listOps: ListPageOps;
  /** The title the filter gives (its smart list, list or lone tag). */
  filterTitle?: string;
  /** Offered by the empty column when the filter holds more than a lone list. */
  onClearFilters?(): void;
  /** The lone list the filter picks: the empty column names it and offers "Add one" (`onAddOne`). */
  activeListName?: string | undefined;
  onAddOne?(): void;
  /** Drawn at the top of the list, except in the completed view (the capture bar). */
  capture?: ReactNode;
}

export function WideTodo({
  collection,
  now,
  day,
  quick,
  onQuick,
  actions,
  onStats,
  aside,
  allItems,
  listOps,
  filterTitle,
  onClearFilters,
  activeListName,
  onAddOne,
  capture,
}: WideTodoProps) {
  const t = useT();
  const title = useGroupTitle();
  const slot = useClaimSidebarSlot();
  const [sort, setSort] = useState<TodoSort>("default");
  const [completedView, setCompletedView] = useState(false);
  const [selecting, setSelecting] = useState(false);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const search = useWideSearch(selecting);
  const items = useMemo(
    () => (search.active ? collection.items.filter((item) => matchesSearch(item, search.query)) : collection.items),
    [collection.items, search.active, search.query],
  );

  const todoView = useMemo(() => buildTodoView(day ? "day" : "all", items, now, "wide", day, quick), [items, now, day, quick]);
  const sorted = useMemo(() => applySort(todoView, sort), [todoView, sort]);
  const closed = useMemo(
    () => (completedView ? items.filter((i) => i.checked && i.text !== "").sort(byClosedDateDesc) : []),
    [completedView, items],
  );
  const entries = useMemo<ListEntry[]>(
    () =>
      completedView ? closed.map((item) => ({ kind: "row", key: taskKeyOf(item), item })) : listEntries(sorted, NO_FOLDS, !day && !quick),
    [completedView, closed, sorted, day, quick],
  );

  const toggleSelected = useCallback((key: string) => {
    setSelected((current) => {
      const next = new Set(current);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  }, []);
  const setSelection = (on: boolean) => {
    setSelecting(on);
    setSelected(new Set());
  };

  const heading = day
    ? longDayLabel(day, now, t)
    : quick
      ? t(QUICK_FILTERS.find((q) => q.id === quick)!.labelKey)
      : (filterTitle ?? t("todo.views.all"));

  const renderEntry = (entry: ListEntry) => {
    if (entry.kind === "row") {
      const key = taskKeyOf(entry.item);
      return (
        <TodoWideRow
          item={entry.item}
          now={now}
          actions={actions}
          selecting={selecting}
          selected={selected.has(key)}
          onSelect={() => toggleSelected(key)}
        />
      );
    }
    if (entry.kind === "tail")
      return (
        <GroupHeading
          title={t(entry.tail.titleKey)}
          count={entry.tail.total}
          extra={
            entry.tail.hasMore && (
              <button type="button" className="todo-state-link" onClick={() => setCompletedView(true)}>
                {t("todo.done.view-all", { count: entry.tail.total })}
              </button>
            )
          }
        />
      );
    return <GroupHeading title={title(entry.group, now)} count={entry.group.count} />;
  };

  const clearFilters = onClearFilters && { label: t("todo.filters.clear"), run: onClearFilters };
  const addOne = onAddOne && { label: t("todo.list.add-one"), run: onAddOne };
  const [empty, emptyAction] = completedView
    ? [t("todo.empty.completed")]
    : clearFilters
      ? [t("todo.filters.no-match"), clearFilters]
      : quick
        ? [t("todo.empty.quick")]
        : activeListName !== undefined
          ? [t("todo.list.empty-filter", { name: activeListName }), addOne]
          : [t("todo.empty.none")];
  const body = collection.isError ? (
    <TodoLoadError onRetry={collection.retry} />
  ) : collection.loading && items.length === 0 ? (
    <TodoLoadingRows tier="wide" />
  ) : entries.length === 0 && search.active ? (
    <TodoEmpty
      text={`${t("todo.search.empty", { query: search.query.trim() })} ${t("todo.search.empty-hint")}`}
      action={{ label: t("todo.search.clear"), run: search.clear }}
    />
  ) : entries.length === 0 ? (
    <TodoEmpty text={empty} action={emptyAction} />
  ) : (
    <TodoList entries={entries} renderEntry={renderEntry} header={collection.truncated && !completedView ? <TodoTruncated /> : null} />
  );

  return (
    <div className="todo-wide-frame">
      <section className="todo-page todo-wide" data-layout="wide">
        {slot &&
          createPortal(
            <TodoSidebarNav
              quickNav={<QuickFilterNav items={allItems} now={now} active={quick} onPick={onQuick} />}
              items={allItems}
              now={now}
              ops={listOps}
            />,
            slot,
          )}
        <header className="todo-topbar" data-shell-drag-region>
          {completedView ? (
            <button type="button" className="todo-back" onClick={() => setCompletedView(false)}>
              <PageIcon name="arrow-left" />
              {t("todo.done.back")}
            </button>
          ) : (
            !search.open && <h1 className="todo-title">{heading}</h1>
          )}
          {search.open && <SearchField search={search} count={entries.filter((e) => e.kind === "row").length} />}
          <span className="todo-topbar-fill" />
          {!selecting && <SearchButton search={search} />}
          {!completedView && <TodoToolbar sort={sort} onSort={setSort} selecting={selecting} onSelecting={setSelection} />}
          {!completedView && (
            <button
              type="button"
              className="todo-icon-button"
              aria-label={t("todo.prefs.stats")}
              title={t("todo.prefs.stats")}
              onClick={onStats}
            >
              <PageIcon name="chart" />
            </button>
          )}
        </header>
        {!completedView && capture}
        {body}
        {selecting && (
          <SelectionBar
            count={selected.size}
            actions={actions}
            items={items.filter((i) => selected.has(taskKeyOf(i)))}
            onExit={() => setSelection(false)}
          />
        )}
      </section>
      {aside}
    </div>
  );
}

function SelectionBar({ count, items, actions, onExit }: { count: number; items: TodoItem[]; actions: TodoRowActions; onExit(): void }) {
  const t = useT();
  const bulk = (run: ((items: TodoItem[]) => void) | undefined) => ({
    disabled: count === 0 || !run,
    onClick: () => {
      run?.(items);
      onExit();
    },
  });
  return (
    <div className="todo-selection-bar" role="toolbar">
      <span>{t("todo.select.count", { count })}</span>
      <button type="button" {...bulk(actions.planForToday)}>
        {t("todo.select.plan-today")}
      </button>
      <button type="button" {...bulk(actions.completeAll)}>
        {t("todo.select.complete")}
      </button>
      <button type="button" data-danger {...bulk(actions.removeAll)}>
        {t("todo.select.delete")}
      </button>
      <button type="button" onClick={onExit}>
        {t("todo.select.exit")}
      </button>
    </div>
  );
}
