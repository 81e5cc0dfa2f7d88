// The files a composer holds until its memo is saved, each with a remove button and, while it uploads,
// its progress.
import { useT } from "../../kit";
import { sizeText, type PendingAttachment } from "./pending-attachments";

export interface PendingAttachmentListProps {
  items: readonly PendingAttachment[];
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
          <span className="memo-pending-name">{item.file.name}</span>
          <span className="memo-pending-size">{sizeText(item.file.size)}</span>
          {progress?.has(item.id) && (
            <progress
              className="memo-pending-progress"
              max={1}
              value={progress.get(item.id)}
              aria-label={t("composer.upload-progress", { name: item.file.name })}
            />
          )}
          <button
            type="button"
            aria-label={t("composer.remove-attachment", { name: item.file.name })}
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
