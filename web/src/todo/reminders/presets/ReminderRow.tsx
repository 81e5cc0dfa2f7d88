// The task detail's reminder row: the preset's name (with the time below) or the reminder itself
// (with whether it comes before or after the due value), opening the preset dialog; under it the
// hint when notifications are refused.
import { useRef, useState } from "react";
import { useT } from "../../../kit";
import { ComposeIcon } from "../../compose/ComposeIcon";
import { matchReminderPreset, reminderBase, remindsBeforeDue } from "./presets";
import { ReminderPicker } from "./ReminderPicker";
import { reminderWhen } from "./reminder-when";

export interface ReminderRowProps {
  taskText: string;
  value: string;
  due: string;
  scheduled: string;
  /** The notification permission; the hint shows only for "denied". */
  permission?: string | undefined;
  openReminderSettings?: (() => void) | undefined;
  onChange(value: string): void;
}

export function ReminderRow({ taskText, value, due, scheduled, permission, openReminderSettings, onChange }: ReminderRowProps) {
  const t = useT();
  const row = useRef<HTMLButtonElement>(null);
  const [open, setOpen] = useState(false);
  const now = new Date();
  const preset = matchReminderPreset(value, reminderBase(due, scheduled));
  const before = value && !preset ? remindsBeforeDue(value, due) : null;
  const shown = !value ? null : preset ? t(preset.labelKey) : reminderWhen(value, now, t);
  const sub = !value
    ? null
    : preset
      ? reminderWhen(value, now, t)
      : before === null
        ? null
        : t(before ? "todo.detail.reminder-early" : "todo.detail.reminder-late");

  return (
    <div className="todo-reminder-row">
      <button ref={row} type="button" className="todo-reminder-button" aria-haspopup="dialog" onClick={() => setOpen(true)}>
        <ComposeIcon name="bell" />
        <span className="todo-reminder-label">{t("todo.detail.reminder")}</span>
        <span className="todo-reminder-value">
          {shown && <span>{shown}</span>}
          {sub && <small>{sub}</small>}
        </span>
      </button>
      {permission === "denied" && (
        <p className="todo-reminder-hint">
          {t("todo.reminder.permission-hint")}{" "}
          <button type="button" className="todo-link-button" onClick={() => openReminderSettings?.()}>
            {t("todo.reminder.open-settings")}
          </button>
        </p>
      )}
      <ReminderPicker
        open={open}
        onOpenChange={setOpen}
        taskText={taskText}
        value={value}
        due={due}
        scheduled={scheduled}
        now={now}
        anchor={open ? (row.current?.getBoundingClientRect() ?? null) : null}
        onSave={onChange}
        onClear={() => onChange("")}
      />
    </div>
  );
}
