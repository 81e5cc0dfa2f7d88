// What the parts of a rendered memo need from the card around them.
import { createContext, useContext } from "react";
import type { Element } from "hast";
import type { Attachment } from "../content";

export interface MemoContentActions {
  attachments: readonly Attachment[];
  /** Pictures at their full size rather than the preview size (a printed sheet). */
  fullPictures?: boolean;
  onOpenMemo?(name: string, anchor: string): void;
  onTagClick?(tag: string): void;
  onPreviewImage(attachment: Attachment): void;
  /** A task box was ticked or unticked: its task index among the content's task boxes, in document order. */
  onToggleTask?(taskIndex: number, checked: boolean): void;
  /** The task index of a task box of the drawn tree. */
  taskIndexOf?(box: Element): number | undefined;
  /** The content is drawn inside an embed. */
  embedded?: boolean;
}

export const MemoContentContext = createContext<MemoContentActions>({ attachments: [], onPreviewImage: () => undefined });

export const useMemoContentActions = () => useContext(MemoContentContext);
