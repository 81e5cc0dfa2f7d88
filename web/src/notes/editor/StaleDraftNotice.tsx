// Shown over a restored draft of an edit whose memo changed since the draft was written: the draft
// stays in the editor, the memo's newer text can be shown beside it or taken instead.
import { useState } from "react";
import { useT } from "../../kit";

export interface StaleDraftNoticeProps {
  /** The memo's current text, newer than the draft's base. */
  newer: string;
  /** Replaces the draft with the newer text. */
  onUseNewer: () => void;
}

export function StaleDraftNotice({ newer, onUseNewer }: StaleDraftNoticeProps) {
  const t = useT();
  const [shown, setShown] = useState(false);
  return (
    <div className="memo-stale-draft" role="alert">
      <p>{t("composer.draft-stale")}</p>
      <div className="memo-stale-draft-actions">
        <button type="button" aria-expanded={shown} onClick={() => setShown((s) => !s)}>
          {t(shown ? "composer.hide-newer" : "composer.show-newer")}
        </button>
        <button type="button" onClick={onUseNewer}>
          {t("composer.use-newer")}
        </button>
      </div>
      {shown && (
        <pre className="memo-stale-draft-newer" aria-label={t("composer.newer-text")}>
          {newer}
        </pre>
      )}
    </div>
  );
}
