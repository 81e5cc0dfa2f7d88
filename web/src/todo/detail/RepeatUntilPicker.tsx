// The end date of a repeat: a switch, then year, month and day columns (years from four before to
// ten after this one, the value's year kept when outside; a day past a shorter month is clamped).
import { useState } from "react";
import { Dialog, useT } from "../../kit";
import { daysInMonth, formatLocalDate } from "../dates";

const pad = (n: number) => String(n).padStart(2, "0");

/** The date the columns open on: the end date, else the task's date when today or later, else today. */
export function untilOpening(value: string, defaultDate: string | undefined, now: Date): string {
  const today = formatLocalDate(now);
  if (value) return value.slice(0, 10);
  const date = defaultDate?.slice(0, 10);
  return date && date >= today ? date : today;
}

export function untilYears(year: number, now: Date): number[] {
  const years = Array.from({ length: 15 }, (_, i) => now.getFullYear() - 4 + i);
  return years.includes(year) ? years : [...years, year].sort((a, b) => a - b);
}

export function RepeatUntilPicker(props: {
  open: boolean;
  taskText: string;
  value: string;
  defaultDate?: string;
  now: Date;
  onClose(): void;
  onSave(date: string): void;
}) {
  if (!props.open) return null;
  return <OpenUntilPicker {...props} />;
}

function OpenUntilPicker({ taskText, value, defaultDate, now, onClose, onSave }: Parameters<typeof RepeatUntilPicker>[0]) {
  const t = useT();
  const [on, setOn] = useState(value !== "");
  const [date, setDate] = useState(() => {
    const [y, m, d] = untilOpening(value, defaultDate, now).split("-").map(Number) as [number, number, number];
    return { y, m, d };
  });
  const days = daysInMonth(date.y, date.m);
  const set = (patch: Partial<typeof date>) =>
    setDate((old) => {
      const next = { ...old, ...patch };
      return { ...next, d: Math.min(next.d, daysInMonth(next.y, next.m)) };
    });
  const column = (label: string, values: number[], current: number, pick: (n: number) => void) => (
    <select aria-label={label} disabled={!on} value={current} onChange={(e) => pick(Number(e.target.value))} size={5}>
      {values.map((n) => (
        <option key={n} value={n}>
          {n}
        </option>
      ))}
    </select>
  );
  return (
    <Dialog open onClose={onClose} title={t("todo.repeat.until-title")} className="todo-picker">
      <p className="todo-picker-task">{taskText}</p>
      <label className="todo-picker-switch">
        <input type="checkbox" role="switch" checked={on} onChange={(e) => setOn(e.target.checked)} />
        {t("todo.repeat.until-title")}
      </label>
      <div className="todo-until-columns">
        {column(t("todo.repeat.year"), untilYears(date.y, now), date.y, (y) => set({ y }))}
        {column(
          t("todo.repeat.month"),
          Array.from({ length: 12 }, (_, i) => i + 1),
          date.m,
          (m) => set({ m }),
        )}
        {column(
          t("todo.repeat.day"),
          Array.from({ length: days }, (_, i) => i + 1),
          date.d,
          (d) => set({ d }),
        )}
      </div>
      <div className="kit-confirm-actions">
        <button type="button" className="kit-button" onClick={onClose}>
          {t("todo.picker.cancel")}
        </button>
        <button
          type="button"
          className="kit-button"
          data-variant="primary"
          onClick={() => {
            onSave(on ? `${date.y}-${pad(date.m)}-${pad(date.d)}` : "");
            onClose();
          }}
        >
          {t("todo.picker.confirm")}
        </button>
      </div>
    </Dialog>
  );
}
