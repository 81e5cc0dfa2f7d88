// The narrow top bar's date picker: three snapping columns of years, months and days under the month
// title. Picking any column makes that date the browsing day.
import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import { useT } from "../../kit";
import { clampedDate, dateParts, daysInMonth } from "../dates";

const ROW = 44;
const YEARS_AROUND = 5;

export interface MonthWheelPickerProps {
  value: string;
  now: Date;
  anchor: DOMRect | null;
  onPick(day: string): void;
  onClose(): void;
}

const two = (n: number) => String(n).padStart(2, "0");

function Wheel({
  values,
  current,
  unit,
  format,
  onPick,
}: {
  values: number[];
  current: number;
  unit: string;
  format(n: number): string;
  onPick(n: number): void;
}) {
  const column = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const el = column.current;
    const at = values.indexOf(current);
    if (el && at >= 0) el.scrollTop = at * ROW - (el.clientHeight - ROW) / 2;
  }, [values, current]);
  return (
    <div ref={column} className="todo-wheel-column" role="listbox">
      {values.map((n) => (
        <button
          key={n}
          type="button"
          role="option"
          aria-selected={n === current}
          className="todo-wheel-value"
          style={{ height: ROW }}
          onClick={() => onPick(n)}
        >
          {format(n)}
          {unit}
        </button>
      ))}
    </div>
  );
}

export function MonthWheelPicker({ value, now, anchor, onPick, onClose }: MonthWheelPickerProps) {
  const t = useT();
  const { year, month, day } = dateParts(value);
  const thisYear = now.getFullYear();
  const years = Array.from({ length: YEARS_AROUND * 2 + 1 }, (_, i) => thisYear - YEARS_AROUND + i);
  if (!years.includes(year)) {
    years.push(year);
    years.sort((a, b) => a - b);
  }
  const months = Array.from({ length: 12 }, (_, i) => i + 1);
  const days = Array.from({ length: daysInMonth(year, month) }, (_, i) => i + 1);
  const top = anchor ? anchor.bottom + 4 : window.innerHeight / 3;
  const left = anchor ? anchor.left + anchor.width / 2 : window.innerWidth / 2;
  return createPortal(
    <>
      <div className="todo-wheel-scrim" onClick={onClose} />
      <div className="todo-wheel" style={{ top, left }} role="dialog" aria-label={t("todo.narrow.choose-date")}>
        <Wheel
          values={years}
          current={year}
          unit={t("todo.narrow.year-unit")}
          format={String}
          onPick={(y) => onPick(clampedDate(y, month, day))}
        />
        <Wheel
          values={months}
          current={month}
          unit={t("todo.narrow.month-unit")}
          format={two}
          onPick={(m) => onPick(clampedDate(year, m, day))}
        />
        <Wheel
          values={days}
          current={day}
          unit={t("todo.narrow.day-unit")}
          format={two}
          onPick={(d) => onPick(clampedDate(year, month, d))}
        />
      </div>
    </>,
    document.body,
  );
}
