// A date grid of one month with month (and optionally year) steps: the chosen day filled, today tinted
// when nothing is chosen, days of other months muted, days outside min..max disabled.
import { useState } from "react";
import { useT } from "../../kit";
import { dateParts, formatLocalDate } from "../dates";
import { monthCells } from "../view/calendar-model";
import { monthTitleText, narrowWeekdayNames } from "./calendar-names";
import { PageIcon } from "./page-icons";

export interface MonthCalendarProps {
  now: Date;
  value: string | null;
  onPick(day: string): void;
  min?: string;
  max?: string;
  years?: boolean;
  className?: string;
}

export function MonthCalendar({ now, value, onPick, min, max, years = false, className }: MonthCalendarProps) {
  const t = useT();
  const start = dateParts(value ?? formatLocalDate(now));
  const [shown, setShown] = useState(start.year * 12 + start.month - 1);
  const year = Math.floor(shown / 12);
  const month = (shown % 12) + 1;
  const today = formatLocalDate(now);
  const step = (by: number, label: string, icon: "prev" | "next") => (
    <button type="button" className="todo-month-step" aria-label={t(label)} onClick={() => setShown((s) => s + by)} data-dir={icon}>
      <PageIcon name="chevron" size={14} />
    </button>
  );
  return (
    <div className={`todo-month-calendar ${className ?? ""}`}>
      <div className="todo-month-header">
        {years && step(-12, "todo.calendar.prev-year", "prev")}
        {step(-1, "todo.calendar.prev-month", "prev")}
        <span className="todo-month-title">{monthTitleText(year, month)}</span>
        {step(1, "todo.calendar.next-month", "next")}
        {years && step(12, "todo.calendar.next-year", "next")}
      </div>
      <div className="todo-calendar-weekdays" aria-hidden>
        {narrowWeekdayNames().map((name, i) => (
          <span key={i}>{name}</span>
        ))}
      </div>
      <div className="todo-calendar-grid" role="grid">
        {monthCells(year, month).map((cell) => (
          <button
            key={cell.date}
            type="button"
            role="gridcell"
            className="todo-month-day"
            aria-selected={cell.date === value}
            data-chosen={cell.date === value || undefined}
            data-today={(cell.date === today && !value) || undefined}
            data-outside={cell.outside || undefined}
            disabled={(min !== undefined && cell.date < min) || (max !== undefined && cell.date > max)}
            onClick={() => onPick(cell.date)}
          >
            {Number(cell.date.slice(8, 10))}
          </button>
        ))}
      </div>
    </div>
  );
}
