// Choosing tags to add to every selected memo.
import { useState } from "react";
import { Dialog, useT } from "../../kit";
import { tagChoices } from "./tag-choices";

export interface AddTagsDialogProps {
  tagCounts: Readonly<Record<string, number>>;
  branchCounts: Readonly<Record<string, number>>;
  running: boolean;
  progress: { done: number; total: number } | null;
  onSave(tags: string[]): Promise<boolean>;
  onClose(): void;
}

export function AddTagsDialog({ tagCounts, branchCounts, running, progress, onSave, onClose }: AddTagsDialogProps) {
  const t = useT();
  const [typed, setTyped] = useState("");
  const [chosen, setChosen] = useState<string[]>([]);
  const choices = tagChoices(tagCounts, branchCounts, typed);
  const toggle = (tag: string) => setChosen((c) => (c.includes(tag) ? c.filter((x) => x !== tag) : [...c, tag]));
  return (
    <Dialog open onClose={onClose} title={t("mobile-list-menu.add-tags")}>
      <div className="batch-add-tags">
        <input
          autoFocus
          value={typed}
          placeholder={t("mobile-list-menu.add-tags-search")}
          aria-label={t("mobile-list-menu.add-tags-search")}
          onChange={(e) => setTyped(e.target.value)}
        />
        {choices.length === 0 ? (
          <p className="batch-muted">{t("mobile-list-menu.add-tags-empty")}</p>
        ) : (
          <ul role="listbox" aria-multiselectable aria-label={t("mobile-list-menu.add-tags")}>
            {choices.map((c) => (
              <li key={c.tag} role="option" aria-selected={chosen.includes(c.tag)} onClick={() => toggle(c.tag)}>
                <span>{c.isNew ? t("mobile-list-menu.add-tags-create", { tag: c.tag }) : `#${c.tag}`}</span>
                {!c.isNew && <small>{t("mobile-list-menu.tag-memo-count", { count: c.count })}</small>}
              </li>
            ))}
          </ul>
        )}
        <div className="batch-dialog-actions">
          {running && progress && <span className="batch-muted">{t("mobile-list-menu.adding", progress)}</span>}
          <button
            type="button"
            disabled={chosen.length === 0 || running}
            onClick={() => void onSave(chosen).then((closed) => closed && setChosen([]))}
          >
            {t("common.save")}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
