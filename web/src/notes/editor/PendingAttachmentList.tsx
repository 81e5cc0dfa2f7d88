// The files a composer holds until its memo is saved, each with a remove button.
import { useT } from "../../kit";
import { sizeText, type PendingAttachment } from "./pending-attachments";

export interface PendingAttachmentListProps {
  items: readonly PendingAttachment[];
  onRemove: (id: string) => void;
  disabled?: boolean;
}

export function PendingAttachmentList({ items, onRemove, disabled }: PendingAttachmentListProps) {
  const t = useT();
  if (items.length === 0) return null;
  return (
    <ul className="memo-pending-attachments" aria-label={t("composer.pending-attachments")}>
      {items.map((item) => (
        <li key={item.id} className="memo-pending-attachment">
          <span className="memo-pending-name">{item.file.name}</span>
          <span className="memo-pending-size">{sizeText(item.file.size)}</span>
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
