// The repeat dialog: the presets for the task's reference day as a radio list; a rule that matches
// none shows under the list as the custom rule. Choosing a row writes its rule and closes.
import { Dialog, useT } from "../../kit";
import { canonicalRule, repeatPresets } from "./repeat-presets";

export const interfaceLocale = () => document.documentElement.lang || "en";

export function RepeatPresetPicker({
  open,
  taskText,
  value,
  date,
  now,
  onClose,
  onSave,
}: {
  open: boolean;
  taskText: string;
  value: string;
  /** The task's planned date, else its due date. */
  date?: string;
  now: Date;
  onClose(): void;
  onSave(rule: string): void;
}) {
  const t = useT();
  if (!open) return null;
  const presets = repeatPresets(date, now, t, interfaceLocale());
  const current = value.trim() === "" ? "" : canonicalRule(value);
  const selected = presets.find((p) => p.rule === current);
  return (
    <Dialog open onClose={onClose} title={t("todo.detail.repeat")} className="todo-picker">
      <p className="todo-picker-task">{taskText}</p>
      <div role="radiogroup" aria-label={t("todo.detail.repeat")} className="todo-radio-list">
        {presets.map((preset) => (
          <button
            key={preset.id}
            type="button"
            role="radio"
            aria-checked={preset === selected}
            onClick={() => {
              onSave(preset.rule);
              onClose();
            }}
          >
            {preset.label}
          </button>
        ))}
      </div>
      {!selected && <p className="todo-picker-note">{t("todo.repeat.custom", { rule: value })}</p>}
    </Dialog>
  );
}
