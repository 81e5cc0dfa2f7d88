// The date dialog of a task: a tab per field, the month grid, the time, and Clear, Cancel, Confirm.
// Only the fields that changed reach `onConfirm`; a time that does not read is not taken. A day
// picked on the other field's day keeps the planned time no later than the due time.
import { useState } from "react";
import { Dialog, useT } from "../../kit";
import type { DateField } from "../markers";
import { MonthCalendar } from "../page/MonthCalendar";
import { changedFields, pickedDay, splitValue, timeReads, type FieldValue } from "./date-values";

const TAB_KEYS: Record<DateField, string> = { scheduled: "todo.picker.planned", start: "todo.picker.start", due: "todo.picker.due" };

export interface TaskDatePickerProps {
  open: boolean;
  onClose(): void;
  taskText: string;
  fields: DateField[];
  initialField?: DateField;
  values: Partial<Record<DateField, string>>;
  now: Date;
  /** False: dates only, no time field (default true). */
  withTime?: boolean;
  onConfirm(changes: Partial<Record<DateField, string | null>>): void;
}

export function TaskDatePicker(props: TaskDatePickerProps) {
  if (!props.open) return null;
  return <OpenDatePicker {...props} />;
}

function OpenDatePicker({ onClose, taskText, fields, initialField, values, now, withTime = true, onConfirm }: TaskDatePickerProps) {
  const t = useT();
  const [field, setField] = useState<DateField>(initialField ?? fields[0]!);
  const [edited, setEdited] = useState<Partial<Record<DateField, FieldValue>>>(() =>
    Object.fromEntries(fields.map((f) => [f, splitValue(values[f])])),
  );
  const [typedTime, setTypedTime] = useState(edited[field]?.time ?? "");
  const value = edited[field]!;
  const set = (next: Partial<FieldValue>) => setEdited((all) => ({ ...all, [field]: { ...all[field]!, ...next } }));
  const timeOk = timeReads(typedTime);
  const planned = edited.scheduled?.date || undefined;
  const due = edited.due?.date || undefined;
  const switchTo = (next: DateField) => {
    setField(next);
    setTypedTime(edited[next]?.time ?? "");
  };

  return (
    <Dialog open onClose={onClose} title={t("todo.picker.when")} className="todo-date-picker">
      <p className="todo-picker-task">{taskText}</p>
      {fields.length > 1 && (
        <div role="tablist" className="todo-picker-tabs">
          {fields.map((f) => (
            <button key={f} type="button" role="tab" aria-selected={f === field} onClick={() => switchTo(f)}>
              {t(TAB_KEYS[f])}
            </button>
          ))}
        </div>
      )}
      <MonthCalendar
        key={field}
        now={now}
        value={value.date || null}
        years
        onPick={(date) => {
          const picked = pickedDay(edited, field, date);
          set(picked);
          setTypedTime(picked.time);
        }}
        {...(field === "due" && planned && { min: planned })}
        {...(field === "scheduled" && due && { max: due })}
      />
      {withTime && (
        <label className="todo-picker-time">
          <span>{t("todo.picker.time")}</span>
          <input
            value={typedTime}
            placeholder={t("todo.picker.not-set")}
            aria-invalid={!timeOk || undefined}
            onChange={(e) => {
              setTypedTime(e.target.value.trim());
              if (timeReads(e.target.value.trim())) set({ time: e.target.value.trim() });
            }}
          />
        </label>
      )}
      {!timeOk && (
        <p role="alert" className="todo-field-error">
          {t("todo.picker.bad-time")}
        </p>
      )}
      <footer className="todo-picker-footer">
        {value.date && (
          <button
            type="button"
            onClick={() => {
              set({ date: "", time: "" });
              setTypedTime("");
            }}
          >
            {t("todo.picker.clear")}
          </button>
        )}
        <button type="button" onClick={onClose}>
          {t("todo.picker.cancel")}
        </button>
        <button
          type="button"
          data-primary
          disabled={!timeOk}
          onClick={() => {
            const changes = changedFields(fields, values, edited);
            onClose();
            if (Object.keys(changes).length > 0) onConfirm(changes);
          }}
        >
          {t("todo.picker.confirm")}
        </button>
      </footer>
    </Dialog>
  );
}
