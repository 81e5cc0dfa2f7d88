// The frame of the sign-up and administrator pages: a scrolling page with a centred column.
import { useRef, type ReactNode } from "react";
import { useAppReadyOnFirstLayout, useCentredColumn, useLockedDocumentScroll } from "./page-effects";
import "./sign-in.css";

export function AuthPageFrame({ corner, children }: { corner?: ReactNode; children: ReactNode }) {
  const container = useRef<HTMLDivElement>(null);
  const column = useRef<HTMLDivElement>(null);
  const offset = useCentredColumn(container, column);
  useAppReadyOnFirstLayout();
  useLockedDocumentScroll();
  return (
    <div className="signin-page" ref={container}>
      {corner && <div className="signin-corner">{corner}</div>}
      <div className="signin-column" ref={column} style={{ marginTop: offset }}>
        {children}
      </div>
    </div>
  );
}
