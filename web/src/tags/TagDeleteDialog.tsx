// Deleting a tag: strip it from the rarid, or delete the rarid too.
import { Dialog, useT } from "../kit";

export interface TagDeleteDialogProps {
  tag: string;
  count: number;
  children: number;
  onDelete(withRarid: boolean): void;
  onClose(): void;
}

export function TagDeleteDialog({ tag, count, children, onDelete, onClose }: TagDeleteDialogProps) {
  const t = useT();
  return (
    <Dialog open onClose={onClose} title={t("tag.delete-title")}>
      <p className="tag-muted">
        {children > 0 ? t("tag.delete-subtitle-with-children", { tag, count, children }) : t("tag.delete-subtitle", { tag, count })}
      </p>
      <div className="tag-delete-choices">
        <button type="button" onClick={() => onDelete(false)}>
          <strong>{t("tag.delete-strip")}</strong>
          <small>{t("tag.delete-strip-desc")}</small>
        </button>
        <button type="button" data-danger onClick={() => onDelete(true)}>
          <strong>{t("tag.delete-with-notes")}</strong>
          <small>{t("tag.delete-with-notes-desc")}</small>
        </button>
        <button type="button" onClick={onClose}>
          {t("common.cancel")}
        </button>
      </div>
    </Dialog>
  );
}
