// The question before a list or a smart list is deleted: "Cancel" holds the focus first.
import { Dialog, useT } from "../../kit";

export function DeleteConfirm({
  title,
  body,
  confirmLabel,
  busy,
  onClose,
  onConfirm,
}: {
  title: string;
  body: string;
  confirmLabel: string;
  busy: boolean;
  onClose(): void;
  onConfirm(): void;
}) {
  const t = useT();
  return (
    <Dialog open onClose={() => !busy && onClose()} title={title}>
      <p>{body}</p>
      <div className="kit-confirm-actions">
        <button type="button" className="kit-button" autoFocus disabled={busy} onClick={onClose}>
          {t("common.cancel")}
        </button>
        <button type="button" className="kit-button" data-variant="destructive" disabled={busy} onClick={onConfirm}>
          {confirmLabel}
        </button>
      </div>
    </Dialog>
  );
}
