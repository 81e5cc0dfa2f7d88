// The reminder preset dialog: "None" and the six presets relative to the task's date, a popover at
// the control that opened it on wide screens and a bottom sheet on narrow ones. Without a date the
// presets are disabled; a stored value that is no preset shows on its own line.
import { useId, useRef, type CSSProperties } from "react";
import { createPortal } from "react-dom";
import { useBreakpoint, useDismiss, useT } from "../../../kit";
import { requestReminderPermissionOnce } from "../todo-reminders";
import { matchReminderPreset, presetInstant, presetReminder, REMINDER_PRESETS, reminderBase, type ReminderPreset } from "./presets";
import { reminderWhen } from "./reminder-when";
import "./presets.css";

export interface ReminderPickerProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  taskText: string;
  /** The current reminder, "" for none. */
  value: string;
  due?: string;
  scheduled?: string;
  now: Date;
  /** The rectangle of the control that opened the dialog. */
  anchor: DOMRect | null;
  onSave(value: string): void;
  onClear(): void;
}

const POPOVER_GAP = 6;
const POPOVER_WIDTH = 240;
/** Room the seven options and a note take; a row closer to the bottom opens the popover above it. */
const POPOVER_ROOM = 360;

function popoverPosition(anchor: DOMRect): CSSProperties {
  const left = Math.max(8, Math.min(anchor.left, window.innerWidth - POPOVER_WIDTH - 8));
  return anchor.bottom + POPOVER_ROOM > window.innerHeight
    ? { bottom: window.innerHeight - anchor.top + POPOVER_GAP, left }
    : { top: anchor.bottom + POPOVER_GAP, left };
}

export function ReminderPicker(props: ReminderPickerProps) {
  if (!props.open) return null;
  return <OpenReminderPicker {...props} />;
}

function OpenReminderPicker({ onOpenChange, taskText, value, due, scheduled, now, anchor, onSave, onClear }: ReminderPickerProps) {
  const t = useT();
  const wide = useBreakpoint("sm");
  const titleId = useId();
  const descriptionId = useId();
  const box = useRef<HTMLDivElement>(null);
  const close = () => onOpenChange(false);
  useDismiss(box, true, close);
  const base = reminderBase(due, scheduled);
  const current = matchReminderPreset(value, base);
  const checked = current?.id ?? (base ? "before-5m" : "none");

  const choose = (preset: ReminderPreset | null) => {
    close();
    if (!preset || !base) return onClear();
    onSave(presetReminder(base, preset));
    if (presetInstant(base, preset).getTime() > now.getTime()) void requestReminderPermissionOnce();
  };
  const option = (id: string, label: string, preset: ReminderPreset | null) => (
    <button
      key={id}
      type="button"
      role="radio"
      aria-checked={checked === id}
      className="todo-reminder-option"
      disabled={preset !== null && !base}
      onClick={() => choose(preset)}
    >
      <span className="todo-reminder-check" aria-hidden="true" />
      {label}
    </button>
  );
  const position = wide && anchor ? popoverPosition(anchor) : undefined;

  return createPortal(
    <div className="todo-reminder-layer" data-variant={position ? "popover" : "sheet"}>
      <div
        ref={box}
        role="dialog"
        aria-modal={!position || undefined}
        aria-labelledby={titleId}
        aria-describedby={descriptionId}
        className="todo-reminder-picker"
        style={position}
      >
        <h2 id={titleId} className="todo-visually-hidden">
          {t("todo.detail.reminder")}
        </h2>
        <p id={descriptionId} className="todo-visually-hidden">
          {taskText}
        </p>
        <div role="radiogroup" aria-label={t("todo.detail.reminder")} className="todo-reminder-options">
          {option("none", t("todo.detail.value-none"), null)}
          {REMINDER_PRESETS.map((preset) => option(preset.id, t(preset.labelKey), preset))}
        </div>
        {!base && <p className="todo-reminder-note">{t("todo.detail.reminder-needs-date")}</p>}
        {value && !current && (
          <p className="todo-reminder-note">{t("todo.detail.reminder-current", { when: reminderWhen(value, now, t) })}</p>
        )}
      </div>
    </div>,
    document.body,
  );
}
