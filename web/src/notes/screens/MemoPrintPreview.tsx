// The memo print preview of the side pane: the memo as one sheet of paper, with the button that prints
// it. While it is open the document element carries "memo-printing", under which the print style
// sheet lays out only that sheet.
import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import { useT } from "../../kit";
import type { Attachment } from "../content";
import { MemoContent } from "../render";
import { printSheet } from "./print-sheet";
import "./memo-print.css";

export const PRINTING_CLASS = "memo-printing";

export interface MemoPrintPreviewProps {
  content: string;
  attachments?: readonly Attachment[];
  onClose(): void;
}

export function MemoPrintPreview({ content, attachments, onClose }: MemoPrintPreviewProps) {
  const t = useT();
  const sheet = useRef<HTMLElement>(null);
  const open = useRef(true);

  useEffect(() => {
    open.current = true;
    const root = document.documentElement;
    root.classList.add(PRINTING_CLASS);
    return () => {
      open.current = false;
      root.classList.remove(PRINTING_CLASS);
    };
  }, []);
  useEffect(() => {
    const escape = (e: KeyboardEvent) => e.key === "Escape" && onClose();
    document.addEventListener("keydown", escape);
    return () => document.removeEventListener("keydown", escape);
  }, [onClose]);

  const print = () => {
    if (sheet.current) void printSheet(sheet.current, () => open.current);
  };

  return createPortal(
    <div className="memo-print-preview" role="dialog" aria-modal="true" aria-label={t("menu.print")}>
      <div className="memo-print-toolbar">
        <button type="button" className="memo-print-button" onClick={print}>
          {t("memo.print-save-pdf")}
        </button>
        <button type="button" className="memo-print-close" aria-label={t("common.close")} onClick={onClose}>
          ×
        </button>
      </div>
      <div className="memo-print-desk">
        <article className="memo-print-sheet" ref={sheet}>
          <MemoContent content={content} attachments={attachments} fullPictures />
        </article>
      </div>
    </div>,
    document.body,
  );
}
