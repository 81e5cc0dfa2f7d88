// What the parts of a rendered memo need from the card around them.
import { createContext, useContext } from "react";
import type { Attachment } from "../content";

export interface MemoContentActions {
  attachments: readonly Attachment[];
  /** Pictures at their full size rather than the preview size (a printed sheet). */
  fullPictures?: boolean;
  onOpenMemo?(name: string, anchor: string): void;
  onTagClick?(tag: string): void;
  onPreviewImage(url: string): void;
}

export const MemoContentContext = createContext<MemoContentActions>({ attachments: [], onPreviewImage: () => undefined });

export const useMemoContentActions = () => useContext(MemoContentContext);
