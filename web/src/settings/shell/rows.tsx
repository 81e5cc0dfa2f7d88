// The two kinds of line in a settings card: a value that opens a chooser, and a switch.
import { useId, type ReactNode } from "react";
import { useT } from "../../kit";

function RowLabel({ label, sublabel, id }: { label: ReactNode; sublabel?: ReactNode; id?: string }) {
  return (
    <span className="setting-row-label">
      <span id={id}>{label}</span>
      {sublabel && <span className="setting-row-sublabel">{sublabel}</span>}
    </span>
  );
}

function SavedMark({ saved }: { saved?: boolean }) {
  const t = useT();
  return saved ? (
    <span className="setting-row-saved" role="status">
      ✓ {t("common.saved")}
    </span>
  ) : null;
}

export interface ValueRowProps {
  label: ReactNode;
  sublabel?: ReactNode;
  value?: ReactNode;
  placeholder?: ReactNode;
  tone?: "default" | "destructive";
  saved?: boolean;
  disabled?: boolean;
  onClick?(): void;
}

/** One line that opens a chooser: its label, the current value (or the placeholder) and a "saved" mark while `saved`. */
export function ValueRow({ label, sublabel, value, placeholder, tone = "default", saved, disabled, onClick }: ValueRowProps) {
  const empty = value === undefined || value === null || value === "";
  return (
    <button type="button" className="setting-row" data-tone={tone} disabled={disabled} onClick={onClick}>
      <RowLabel label={label} sublabel={sublabel} />
      <SavedMark saved={saved} />
      <span className="setting-row-value" data-empty={empty || undefined}>
        {empty ? placeholder : value}
      </span>
      {onClick && (
        <span className="setting-row-chevron" aria-hidden="true">
          ›
        </span>
      )}
    </button>
  );
}

export interface ToggleRowProps {
  label: ReactNode;
  sublabel?: ReactNode;
  checked: boolean;
  disabled?: boolean;
  saved?: boolean;
  onCheckedChange(checked: boolean): void;
}

/** One line with a switch. */
export function ToggleRow({ label, sublabel, checked, disabled, saved, onCheckedChange }: ToggleRowProps) {
  const labelId = useId();
  return (
    <div className="setting-row" data-disabled={disabled || undefined}>
      <RowLabel label={label} sublabel={sublabel} id={labelId} />
      <SavedMark saved={saved} />
      <button
        type="button"
        role="switch"
        className="setting-switch"
        aria-checked={checked}
        aria-labelledby={labelId}
        disabled={disabled}
        onClick={() => onCheckedChange(!checked)}
      >
        <span className="setting-switch-thumb" />
      </button>
    </div>
  );
}
