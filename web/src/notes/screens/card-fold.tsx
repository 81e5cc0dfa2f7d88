// The fold of a card's content in compact lists: long content is cut off under a fading edge until
// the user unfolds it with the button below.
import { useState, type ReactNode } from "react";
import { useT } from "../../kit";

/** Content longer than this is folded in compact lists. */
const FOLD_CHARACTERS = 600;

export interface CardFoldProps {
  /** The form of lists: only there does content fold. */
  compact: boolean;
  /** The length of the text inside, in characters. */
  size: number;
  children: ReactNode;
}

export function CardFold({ compact, size, children }: CardFoldProps) {
  const t = useT();
  const [unfolded, setUnfolded] = useState(false);
  const foldable = compact && size > FOLD_CHARACTERS;
  return (
    <>
      <div className="memo-view-body" data-folded={(foldable && !unfolded) || undefined}>
        {children}
      </div>
      {foldable && (
        <button type="button" className="memo-view-fold" onClick={() => setUnfolded((u) => !u)}>
          {t(unfolded ? "memo-card.show-less" : "memo-card.show-more")}
        </button>
      )}
    </>
  );
}
