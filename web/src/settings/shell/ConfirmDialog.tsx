// A yes-or-no question before something that cannot be undone lightly.
import type { ReactNode } from "react";
import { Dialog, useT } from "../../kit";

export interface ConfirmDialogProps {
  open: boolean;
  title: ReactNode;
  children?: ReactNode;
  confirmLabel?: ReactNode;
  destructive?: boolean;
  /** While set the dialog cannot be closed and its buttons are disabled. */
  busy?: boolean;
  onClose(): void;
  onConfirm(): void;
}

export function ConfirmDialog({ open, title, children, confirmLabel, destructive, busy, onClose, onConfirm }: ConfirmDialogProps) {
  const t = useT();
  return (
    <Dialog open={open} onClose={() => !busy && onClose()} title={title}>
      {children}
      <div className="setting-dialog-actions">
        <button type="button" className="setting-button" disabled={busy} onClick={onClose}>
          {t("common.cancel")}
        </button>
        <button type="button" className="setting-button" data-variant={destructive ? "destructive" : "primary"} disabled={busy} onClick={onConfirm}>
          {confirmLabel ?? t("common.confirm")}
        </button>
      </div>
    </Dialog>
  );
}
