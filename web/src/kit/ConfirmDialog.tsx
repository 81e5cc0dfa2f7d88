// A yes-or-no question before something that cannot be undone lightly.
import type { ReactNode } from "react";
import { Dialog } from "./Dialog";
import { useT } from "./text";

export interface ConfirmDialogProps {
  /** Shown while set; a dialog mounted only while asked leaves it out. */
  open?: boolean;
  title: ReactNode;
  children?: ReactNode;
  /** The confirming button's text; "Confirm" by default. */
  confirmLabel?: ReactNode;
  destructive?: boolean;
  /** While set the dialog cannot be closed and its buttons are disabled. */
  busy?: boolean;
  onClose(): void;
  onConfirm(): void;
}

export function ConfirmDialog({ open = true, title, children, confirmLabel, destructive, busy, onClose, onConfirm }: ConfirmDialogProps) {
  const t = useT();
  return (
    <Dialog open={open} onClose={() => !busy && onClose()} title={title}>
      {children}
      <div className="kit-confirm-actions">
        <button type="button" className="kit-button" disabled={busy} onClick={onClose}>
          {t("common.cancel")}
        </button>
        <button
          type="button"
          className="kit-button"
          data-variant={destructive ? "destructive" : "primary"}
          disabled={busy}
          onClick={onConfirm}
        >
          {confirmLabel ?? t("common.confirm")}
        </button>
      </div>
    </Dialog>
  );
}
