// The narrow layout's calendar: one week while collapsed, the whole month while expanded, each day
// with its marks and (lunar labels on) its holiday, solar term or lunar day.
import { forwardRef, useEffect, useImperativeHandle, useMemo, useRef, useState } from "react";
import { useT } from "../../kit";
import { i18n } from "../../kit/i18n";
import { clampedDate, dateParts, formatLocalDate } from "../dates";
import { longDayLabel } from "../day-labels";
import { holidayKind } from "../holidays";
import type { TodoItem } from "../todo-items";
import {
  calendarDayLabel,
  calendarDayStats,
  isTraditionalTag,
  monthCells,
  monthOffset,
  offsetMonth,
  weekCells,
  type DayStats,
} from "../view/calendar-model";
import { narrowWeekdayNames } from "./calendar-names";
import { PageIcon } from "./page-icons";

export const SETTLE_MS = 220;

export interface CalendarStripHandle {
  toggle(): void;
  isExpanded(): boolean;
  goToday(): void;
  collapse(): void;
}

export interface TodoCalendarStripProps {
  now: Date;
  items: readonly TodoItem[];
  selected: string | null;
  anchor: string;
  lunar: boolean;
  onSelect(day: string | null): void;
  onVisibleStartChange(day: string): void;
  onExpandedChange(expanded: boolean): void;
}

/** The day the strip centres on: the selected or browsing day inside the displayed month, else its 1st (other months) or today. */
export function focusDay(offset: number, reference: string, now: Date): string {
  const { year, month } = offsetMonth(offset, now);
  const shown = clampedDate(year, month, 1);
  if (reference.slice(0, 7) === shown.slice(0, 7)) return reference;
  return offset !== 0 ? shown : formatLocalDate(now);
}

export const TodoCalendarStrip = forwardRef<CalendarStripHandle, TodoCalendarStripProps>(function TodoCalendarStrip(props, ref) {
  const { now, items, selected, anchor, lunar, onSelect, onVisibleStartChange, onExpandedChange } = props;
  const t = useT();
  const today = formatLocalDate(now);
  const reference = selected ?? anchor;
  const [offset, setOffset] = useState(() => monthOffset(reference, now));
  const [expanded, setExpanded] = useState(false);
  useEffect(() => setOffset(monthOffset(reference, now)), [reference, now]);

  const reported = useRef(onExpandedChange);
  reported.current = onExpandedChange;
  useEffect(() => {
    const timer = setTimeout(() => reported.current(expanded), SETTLE_MS);
    return () => clearTimeout(timer);
  }, [expanded]);

  useImperativeHandle(
    ref,
    () => ({
      toggle: () => setExpanded((e) => !e),
      isExpanded: () => expanded,
      goToday: () => setOffset(0),
      collapse: () => setExpanded(false),
    }),
    [expanded],
  );

  const focus = focusDay(offset, reference, now);
  const cells = useMemo(() => {
    const { year, month } = dateParts(focus);
    return expanded ? monthCells(year, month) : weekCells(focus);
  }, [expanded, focus]);
  const firstShown = cells[0]!.date;
  useEffect(() => onVisibleStartChange(firstShown), [firstShown, onVisibleStartChange]);

  const stats = useMemo(() => calendarDayStats(items, now), [items, now]);
  const traditional = isTraditionalTag(i18n.language);
  const weekdays = useMemo(() => narrowWeekdayNames(), []);
  const height = lunar ? 48 : 36;

  return (
    <div className="todo-calendar" data-expanded={expanded || undefined} data-lunar={lunar || undefined}>
      <div className="todo-calendar-weekdays" aria-hidden>
        {weekdays.map((name, i) => (
          <span key={i} data-weekend={(!expanded && (i === 0 || i === 6)) || undefined}>
            {name}
          </span>
        ))}
      </div>
      <div className="todo-calendar-grid" role="grid">
        {cells.map((cell) => (
          <DayCell
            key={cell.date}
            date={cell.date}
            outside={expanded && cell.outside}
            today={today}
            selected={selected}
            stats={stats.get(cell.date)}
            lunar={lunar}
            expanded={expanded}
            traditional={traditional}
            height={height}
            label={dayCellLabel(cell.date, now, t, lunar, traditional, stats.get(cell.date))}
            onPick={() => onSelect(cell.date === selected || cell.date === today ? null : cell.date)}
          />
        ))}
      </div>
      <button
        type="button"
        className="todo-calendar-handle"
        aria-label={t(expanded ? "todo.calendar.collapse" : "todo.calendar.expand")}
        aria-expanded={expanded}
        onClick={() => setExpanded((e) => !e)}
      >
        <span data-up={expanded || undefined}>
          <PageIcon name="chevron" size={14} />
        </span>
      </button>
    </div>
  );
});

function dayCellLabel(
  date: string,
  now: Date,
  t: (key: string, o?: Record<string, unknown>) => string,
  lunar: boolean,
  traditional: boolean,
  stats?: DayStats,
): string {
  const kind = holidayKind(date);
  const parts = [
    longDayLabel(date, now, t),
    lunar ? calendarDayLabel(date, traditional)?.text : undefined,
    kind === "off" ? "休" : kind === "work" ? "班" : undefined,
    stats?.overdue ? t("todo.row.overdue") : undefined,
    stats?.count ? t("todo.calendar.count", { count: stats.count }) : undefined,
    stats?.done ? t("todo.calendar.done", { count: stats.done }) : undefined,
  ];
  return parts.filter(Boolean).join(" · ");
}

interface DayCellProps {
  date: string;
  outside: boolean;
  today: string;
  selected: string | null;
  stats?: DayStats;
  lunar: boolean;
  expanded: boolean;
  traditional: boolean;
  height: number;
  label: string;
  onPick(): void;
}

function DayCell({ date, outside, today, selected, stats, lunar, expanded, traditional, height, label, onPick }: DayCellProps) {
  const dayLabel = lunar ? calendarDayLabel(date, traditional) : null;
  const special = calendarDayLabel(date, traditional);
  const accentNumber = !expanded && (special?.kind === "festival" || special?.kind === "term");
  const kind = lunar && expanded ? holidayKind(date) : null;
  const mark = !stats ? null : stats.overdue ? "overdue" : stats.count > 0 ? "open" : stats.done > 0 ? "done" : null;
  return (
    <button
      type="button"
      role="gridcell"
      className="todo-calendar-day"
      style={{ height }}
      aria-label={label}
      aria-selected={date === selected}
      data-today={(date === today && !selected) || undefined}
      data-selected={date === selected || undefined}
      data-outside={outside || undefined}
      data-accent={accentNumber || undefined}
      onClick={onPick}
    >
      <span className="todo-calendar-number">{Number(date.slice(8, 10))}</span>
      {dayLabel && (
        <span className="todo-calendar-label" data-kind={dayLabel.kind}>
          {dayLabel.text}
        </span>
      )}
      {kind && (
        <span className="todo-calendar-badge" data-kind={kind}>
          {kind === "off" ? "休" : "班"}
        </span>
      )}
      {mark && <span className="todo-calendar-mark" data-mark={mark} />}
    </button>
  );
}
