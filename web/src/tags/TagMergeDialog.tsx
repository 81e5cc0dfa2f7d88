// Merging a tag into another: pick the target (the tag and its descendants excluded), then confirm.
import { useState } from "react";
import { Dialog, useT } from "../kit";
import { directChildCount, mergeTargets, type TagCounts } from "./tag-tree";

export interface TagMergeDialogProps {
  tag: string;
  tags: readonly string[];
  branchCounts: TagCounts;
  tagCounts: TagCounts;
  onMerge(target: string): void;
  onClose(): void;
}

export function TagMergeDialog({ tag, tags, branchCounts, tagCounts, onMerge, onClose }: TagMergeDialogProps) {
  const t = useT();
  const [query, setQuery] = useState("");
  const [target, setTarget] = useState<string | undefined>();
  const needle = query.trim().toLowerCase();
  const choices = mergeTargets(tags, tag).filter((c) => c.toLowerCase().includes(needle));
  const children = directChildCount(tags, tag);
  const count = branchCounts[tag] ?? tagCounts[tag] ?? 0;
  return (
    <Dialog open onClose={onClose} title={target ? t("tag.merge-confirm-title") : t("tag.merge-to")}>
      {target === undefined ? (
        <div className="tag-merge-picker">
          <input
            autoFocus
            value={query}
            placeholder={t("tag.merge-search-placeholder")}
            aria-label={t("tag.merge-search-placeholder")}
            onChange={(e) => setQuery(e.target.value)}
          />
          {choices.length === 0 ? (
            <p className="tag-muted">{t("tag.merge-no-match")}</p>
          ) : (
            <ul role="listbox" aria-label={t("tag.merge-to")}>
              {choices.map((c) => (
                <li key={c} role="option" aria-selected={false} onClick={() => setTarget(c)}>
                  #{c}
                </li>
              ))}
            </ul>
          )}
        </div>
      ) : (
        <div className="tag-merge-confirm">
          <p>
            {children > 0
              ? t("tag.merge-confirm-summary-with-children", { from: tag, to: target, children, count })
              : t("tag.merge-confirm-summary", { from: tag, to: target })}
          </p>
          <p className="tag-warning">{t("tag.merge-irreversible")}</p>
          <div className="tag-dialog-actions">
            <button type="button" onClick={() => setTarget(undefined)}>
              {t("tag.back")}
            </button>
            <button type="button" className="tag-primary" onClick={() => onMerge(target)}>
              {t("tag.merge-action")}
            </button>
          </div>
        </div>
      )}
    </Dialog>
  );
}
