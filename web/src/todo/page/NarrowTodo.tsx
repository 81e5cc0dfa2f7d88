// The narrow layout: a top bar with the month title (opening the date wheel), "Today" while a day is
// selected and the preferences menu; the calendar strip; foldable groups and the recent closed tasks.
import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { useT } from "../../kit";
import { formatLocalDate } from "../dates";
import { localFlag } from "../local-flag";
import { buildTodoView } from "../view/todo-view";
import { GroupHeading, useGroupTitle } from "./GroupHeading";
import { DONE_TAIL_KEY, listEntries, type ListEntry } from "./list-entries";
import { MonthWheelPicker } from "./MonthWheelPicker";
import type { TodoRowActions } from "./row-actions";
import { SyntaxHelpDialog } from "./SyntaxHelpDialog";
import { TodoCalendarStrip, type CalendarStripHandle } from "./TodoCalendarStrip";
import type { TodoCollection } from "./todo-collection";
import { TodoPrefsMenu, type TodoPrefsMenuProps } from "./TodoPrefsMenu";
import { TodoEmpty, TodoLoadError, TodoLoadingRows, TodoTruncated } from "./TodoStates";
import { TodoList } from "./TodoList";
import { NarrowSwipeRow } from "./NarrowSwipeRow";
import type { RunSession } from "../timer/run-session";
import { taskKeyOf } from "../todo-items";

export const lunarLabels = localFlag("lumbrel-todo-lunar-enabled", true);

export interface NarrowTodoProps {
  collection: TodoCollection;
  now: Date;
  day: string | null;
  anchor: string;
  onSelectDay(day: string | null): void;
  onBrowse(day: string): void;
  onVisibleStart(day: string): void;
  actions: TodoRowActions;
  onStats(): void;
  /** The running timer's bar, kept at the bottom of the list. */
  runBar?: ReactNode;
  /** The running timer, marked in its task's row (which does not offer to start it again). */
  runSession?: RunSession | null;
  /** The preferences menu's lists and filters entries. */
  prefs?: Pick<TodoPrefsMenuProps, "activeListName" | "onLists" | "onFilters">;
}

const prefersReducedMotion = () => typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;

export function NarrowTodo({
  collection,
  now,
  day,
  anchor,
  onSelectDay,
  onBrowse,
  onVisibleStart,
  actions,
  onStats,
  runBar,
  runSession,
  prefs,
}: NarrowTodoProps) {
  const t = useT();
  const title = useGroupTitle();
  const { enabled: lunar, setEnabled: setLunar } = lunarLabels.useFlag();
  const strip = useRef<CalendarStripHandle>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const titleButton = useRef<HTMLButtonElement>(null);
  const [expanded, setExpanded] = useState(false);
  const [wheelOpen, setWheelOpen] = useState(false);
  const [syntaxOpen, setSyntaxOpen] = useState(false);
  const [folded, setFolded] = useState<ReadonlySet<string>>(new Set());
  const { items } = collection;

  const todoView = useMemo(() => buildTodoView(day ? "day" : "all", items, now, "narrow", day, null), [items, now, day]);
  const entries = useMemo(() => listEntries(todoView, folded, !day), [todoView, folded, day]);
  const fold = useCallback((key: string) => {
    setFolded((current) => {
      const next = new Set(current);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  }, []);

  const shown = day ?? anchor;
  const goToday = () => {
    onSelectDay(null);
    onBrowse(formatLocalDate(now));
    strip.current?.goToday();
    scroller.current?.scrollTo({ top: 0, behavior: prefersReducedMotion() ? "auto" : "smooth" });
  };
  const pickWheel = (date: string) => {
    onBrowse(date);
    if (day) onSelectDay(date);
  };

  const renderEntry = (entry: ListEntry) => {
    if (entry.kind === "row") {
      const running = runSession?.taskKey === taskKeyOf(entry.item) ? (runSession.resumedAt === null ? "paused" : "running") : undefined;
      return <NarrowSwipeRow item={entry.item} now={now} day={day} actions={actions} runningKey={runSession?.taskKey} running={running} />;
    }
    if (entry.kind === "tail")
      return (
        <GroupHeading title={t(entry.tail.titleKey)} count={entry.tail.total} folded={entry.folded} onFold={() => fold(DONE_TAIL_KEY)} />
      );
    const openCount = entry.group.key === "day" ? entry.group.count : entry.group.items.length;
    return <GroupHeading title={title(entry.group, now)} count={openCount} folded={entry.folded} onFold={() => fold(entry.group.key)} />;
  };

  const calendar = (
    <div className="todo-calendar-sticky">
      <TodoCalendarStrip
        ref={strip}
        now={now}
        items={items}
        selected={day}
        anchor={anchor}
        lunar={lunar}
        onSelect={onSelectDay}
        onVisibleStartChange={onVisibleStart}
        onExpandedChange={setExpanded}
      />
    </div>
  );
  const empty = day ? (
    <>
      <GroupHeading title={title({ titleKey: day === formatLocalDate(now) ? "todo.group.today" : null, titleDate: day }, now)} count={0} />
      <TodoEmpty text={t("todo.empty.day")} />
    </>
  ) : (
    <TodoEmpty text={t("todo.empty.narrow")} />
  );
  const body = collection.isError ? (
    <TodoLoadError onRetry={collection.retry} />
  ) : collection.loading && items.length === 0 ? (
    <TodoLoadingRows tier="narrow" />
  ) : entries.length === 0 ? (
    empty
  ) : null;

  return (
    <section className="todo-page todo-narrow" data-layout="narrow">
      <header className="todo-topbar">
        <button
          ref={titleButton}
          type="button"
          className="todo-month-button"
          aria-label={t("todo.narrow.choose-date")}
          onClick={() => setWheelOpen(true)}
        >
          {shown.slice(0, 4)}.{shown.slice(5, 7)}
        </button>
        <span className="todo-topbar-fill" />
        {day && (
          <button type="button" className="todo-today-button" onClick={goToday}>
            {t("todo.group.today")}
          </button>
        )}
        <TodoPrefsMenu
          {...prefs}
          monthView={expanded}
          onMonthView={() => strip.current?.toggle()}
          lunar={lunar}
          onLunar={setLunar}
          onStats={onStats}
          onSyntax={() => setSyntaxOpen(true)}
        />
      </header>
      <TodoList
        scrollerRef={scroller}
        entries={body ? [] : entries}
        renderEntry={renderEntry}
        header={
          <>
            {calendar}
            {collection.truncated && <TodoTruncated />}
            {body}
          </>
        }
      />
      {wheelOpen && (
        <MonthWheelPicker
          value={shown}
          now={now}
          anchor={titleButton.current?.getBoundingClientRect() ?? null}
          onPick={pickWheel}
          onClose={() => setWheelOpen(false)}
        />
      )}
      {runBar}
      <SyntaxHelpDialog open={syntaxOpen} onClose={() => setSyntaxOpen(false)} />
    </section>
  );
}
