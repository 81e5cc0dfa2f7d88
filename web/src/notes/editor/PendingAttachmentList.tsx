// The attachments a composer shows: those the edited memo keeps and the files it holds until the memo
// is saved, each with a remove button and, while it uploads, its progress.
import { fileSizeText, useT } from "../../kit";

export interface AttachmentEntry {
  id: string;
  name: string;
  size: number;
}

export interface PendingAttachmentListProps {
  items: readonly AttachmentEntry[];
  /** Each uploading file's share sent (0 to 1), by its id. */
  progress?: ReadonlyMap<string, number>;
  onRemove: (id: string) => void;
  disabled?: boolean;
}

export function PendingAttachmentList({ items, progress, onRemove, disabled }: PendingAttachmentListProps) {
  const t = useT();
  if (items.length === 0) return null;
  return (
    <ul className="memo-pending-attachments" aria-label={t("composer.pending-attachments")}>
      {items.map((item) => (
        <li key={item.id} className="memo-pending-attachment">
          <span className="memo-pending-name">{item.name}</span>
          <span className="memo-pending-size">{fileSizeText(item.size)}</span>
          {progress?.has(item.id) && (
            <progress
              className="memo-pending-progress"
              max={1}
              value={progress.get(item.id)}
              aria-label={t("composer.upload-progress", { name: item.name })}
            />
          )}
          <button
            type="button"
            aria-label={t("composer.remove-attachment", { name: item.name })}
            onClick={() => onRemove(item.id)}
            disabled={disabled}
          >
            ×
          </button>
        </li>
      ))}
    </ul>
  );
}
