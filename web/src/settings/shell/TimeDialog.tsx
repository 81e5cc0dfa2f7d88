// A small dialog with a time field, committed with "done".
import { useEffect, useState } from "react";
import { Dialog, useT } from "../../kit";

export function TimeDialog({
  open,
  title,
  value,
  onClose,
  onCommit,
}: {
  open: boolean;
  title: string;
  value: string;
  onClose(): void;
  onCommit(value: string): void;
}) {
  const t = useT();
  const [draft, setDraft] = useState(value);
  useEffect(() => setDraft(value), [value, open]);
  return (
    <Dialog open={open} onClose={onClose} title={title}>
      <div className="setting-time">
        <input type="time" aria-label={title} value={draft} onChange={(e) => setDraft(e.target.value)} />
        <button
          type="button"
          className="setting-button"
          data-variant="primary"
          onClick={() => {
            onCommit(draft);
            onClose();
          }}
        >
          {t("common.done")}
        </button>
      </div>
    </Dialog>
  );
}
