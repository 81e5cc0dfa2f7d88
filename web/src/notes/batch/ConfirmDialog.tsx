// A yes-or-no question before a batch, with the batch's progress while it runs.
import type { ReactNode } from "react";
import { Dialog, useT } from "../../kit";

export interface ConfirmDialogProps {
  title: string;
  children?: ReactNode;
  confirm: string;
  danger?: boolean;
  running: boolean;
  onConfirm(): void;
  onClose(): void;
}

export function ConfirmDialog({ title, children, confirm, danger, running, onConfirm, onClose }: ConfirmDialogProps) {
  const t = useT();
  return (
    <Dialog open onClose={() => !running && onClose()} title={title}>
      {children}
      <div className="batch-dialog-actions">
        <button type="button" disabled={running} onClick={onClose}>
          {t("common.cancel")}
        </button>
        <button type="button" data-danger={danger || undefined} disabled={running} onClick={onConfirm}>
          {confirm}
        </button>
      </div>
    </Dialog>
  );
}
