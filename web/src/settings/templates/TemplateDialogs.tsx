// The dialogs of the templates section: a new template (name and content) and a new title.
import { useState } from "react";
import { Dialog, useT } from "../../kit";
import { MAX_TITLE } from "./template-data";

const T = "setting.template-section";

export function CreateTemplateDialog({
  existingTitles,
  onClose,
  onCreate,
}: {
  existingTitles: readonly string[];
  onClose(): void;
  onCreate(title: string, content: string): void;
}) {
  const t = useT();
  const [title, setTitle] = useState("");
  const [content, setContent] = useState("");
  const name = title.trim();
  const duplicate = existingTitles.some((existing) => existing.trim() === name);
  const invalid = !name || name.length > MAX_TITLE || duplicate;
  return (
    <Dialog open onClose={onClose} title={t(`${T}.create`)}>
      <div className="setting-form">
        <label className="setting-field">
          <span>{t(`${T}.name`)}</span>
          <input className="setting-input" value={title} maxLength={MAX_TITLE} onChange={(e) => setTitle(e.target.value)} />
        </label>
        {duplicate && <span className="setting-field-error">{t(`${T}.duplicate`)}</span>}
        <label className="setting-field">
          <span>{t(`${T}.content`)}</span>
          <textarea className="setting-input" rows={8} value={content} onChange={(e) => setContent(e.target.value)} />
        </label>
        <div className="setting-dialog-actions">
          <button type="button" className="setting-button" onClick={onClose}>
            {t("common.cancel")}
          </button>
          <button
            type="button"
            className="setting-button"
            data-variant="primary"
            disabled={invalid}
            onClick={() => onCreate(name, content)}
          >
            {t("common.save")}
          </button>
        </div>
      </div>
    </Dialog>
  );
}

export function RenameTemplateDialog({
  title: current,
  onClose,
  onRename,
}: {
  title: string;
  onClose(): void;
  onRename(title: string): void;
}) {
  const t = useT();
  const [title, setTitle] = useState(current);
  const name = title.trim();
  return (
    <Dialog open onClose={onClose} title={t(`${T}.rename`)}>
      <div className="setting-form">
        <label className="setting-field">
          <span>{t(`${T}.name`)}</span>
          <input className="setting-input" value={title} onChange={(e) => setTitle(e.target.value)} />
        </label>
        <div className="setting-dialog-actions">
          <button
            type="button"
            className="setting-button"
            data-variant="primary"
            disabled={!name || name.length > MAX_TITLE}
            onClick={() => onRename(name)}
          >
            {t("common.save")}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
