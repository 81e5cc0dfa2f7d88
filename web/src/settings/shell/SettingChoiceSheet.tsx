// A chooser of one value: a dialog (a bottom sheet on narrow windows) holding a radio group.
import type { ReactNode } from "react";
import { AdaptiveDialog } from "../../kit";

export interface ChoiceOption<V extends string = string> {
  value: V;
  label: ReactNode;
  description?: ReactNode;
  tone?: "destructive";
  /** The label drawn at this pixel size. */
  previewSize?: number;
}

export interface SettingChoiceSheetProps<V extends string = string> {
  open: boolean;
  onOpenChange(open: boolean): void;
  title: ReactNode;
  description?: ReactNode;
  options: readonly ChoiceOption<V>[];
  value: V | undefined;
  onSelect(value: V): void;
  footer?: ReactNode;
  /** Tints the current option besides its tick. */
  highlightSelected?: boolean;
}

/** Choosing an option calls `onSelect` with its value and closes the sheet; a tick marks the current value. */
export function SettingChoiceSheet<V extends string>({
  open,
  onOpenChange,
  title,
  description,
  options,
  value,
  onSelect,
  footer,
  highlightSelected,
}: SettingChoiceSheetProps<V>) {
  return (
    <AdaptiveDialog open={open} onClose={() => onOpenChange(false)} title={title}>
      {description && <p className="setting-sheet-description">{description}</p>}
      <div className="setting-choices" role="radiogroup" aria-label={typeof title === "string" ? title : undefined}>
        {options.map((option) => {
          const selected = option.value === value;
          return (
            <button
              key={option.value}
              type="button"
              role="radio"
              aria-checked={selected}
              className="setting-choice"
              data-tone={option.tone}
              data-highlight={(highlightSelected && selected) || undefined}
              onClick={() => {
                onSelect(option.value);
                onOpenChange(false);
              }}
            >
              <span className="setting-choice-text">
                <span className="setting-choice-label" style={option.previewSize ? { fontSize: `${option.previewSize}px` } : undefined}>
                  {option.label}
                </span>
                {option.description && <span className="setting-choice-description">{option.description}</span>}
              </span>
              <span className="setting-choice-tick" aria-hidden="true">
                {selected ? "✓" : ""}
              </span>
            </button>
          );
        })}
      </div>
      {footer}
    </AdaptiveDialog>
  );
}
