// The separator that resizes the expanded sidebar (Mac only): drag, double click for 220, arrow keys by 16.
import { useRef, type KeyboardEvent, type PointerEvent } from "react";

const DEFAULT_WIDTH = 220;
const STEP = 16;
const RESIZING = "data-sidebar-resizing";

export function ResizeSeparator({ width, onResize }: { width: number; onResize(width: number): void }) {
  const frame = useRef<number | undefined>(undefined);
  const move = (e: PointerEvent) => {
    if (!document.documentElement.hasAttribute(RESIZING)) return;
    const x = e.clientX;
    if (frame.current !== undefined) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = undefined;
      onResize(x);
    });
  };
  const end = (e: PointerEvent) => {
    document.documentElement.removeAttribute(RESIZING);
    e.currentTarget.releasePointerCapture?.(e.pointerId);
  };
  const key = (e: KeyboardEvent) => {
    if (e.key === "ArrowLeft") onResize(width - STEP);
    if (e.key === "ArrowRight") onResize(width + STEP);
  };
  return (
    <div
      role="separator"
      aria-orientation="vertical"
      aria-valuenow={width}
      tabIndex={0}
      className="sidebar-resize"
      style={{ left: width }}
      onPointerDown={(e) => {
        document.documentElement.setAttribute(RESIZING, "");
        e.currentTarget.setPointerCapture?.(e.pointerId);
      }}
      onPointerMove={move}
      onPointerUp={end}
      onPointerCancel={end}
      onDoubleClick={() => onResize(DEFAULT_WIDTH)}
      onKeyDown={key}
    />
  );
}
