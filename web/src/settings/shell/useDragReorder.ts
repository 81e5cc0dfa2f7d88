// Reordering rows of a list by dragging: a mouse or pen drag starts after 6 px of movement, a touch
// after holding 200 ms within 5 px; the arrow keys move a focused handle's row by one.
import { useRef, useState, type KeyboardEvent, type PointerEvent } from "react";

const MOUSE_START_PX = 6;
const TOUCH_HOLD_MS = 200;
const TOUCH_SLOP_PX = 5;

interface Press {
  index: number;
  x: number;
  y: number;
  armed: boolean;
  timer?: ReturnType<typeof setTimeout>;
}

/** `onMove(from, to)` runs once per drop (or key press) that changes the position. */
export function useDragReorder(onMove: (from: number, to: number) => void) {
  const rows = useRef<(HTMLElement | null)[]>([]);
  const press = useRef<Press>(undefined);
  const [dragging, setDragging] = useState<{ from: number; over: number }>();

  const indexAt = (y: number) => {
    const found = rows.current.findIndex((row) => {
      const box = row?.getBoundingClientRect();
      return box !== undefined && y >= box.top && y < box.bottom;
    });
    return found < 0 ? undefined : found;
  };
  const end = () => {
    clearTimeout(press.current?.timer);
    press.current = undefined;
    setDragging(undefined);
  };

  const handleProps = (index: number) => ({
    onPointerDown(e: PointerEvent<HTMLElement>) {
      const touch = e.pointerType === "touch";
      press.current = { index, x: e.clientX, y: e.clientY, armed: !touch };
      if (touch) press.current.timer = setTimeout(() => press.current && (press.current.armed = true), TOUCH_HOLD_MS);
      e.currentTarget.setPointerCapture?.(e.pointerId);
    },
    onPointerMove(e: PointerEvent<HTMLElement>) {
      const p = press.current;
      if (!p) return;
      const distance = Math.hypot(e.clientX - p.x, e.clientY - p.y);
      if (!dragging) {
        if (!p.armed) return distance > TOUCH_SLOP_PX ? end() : undefined;
        if (distance < (e.pointerType === "touch" ? 0 : MOUSE_START_PX)) return;
      }
      setDragging({ from: p.index, over: indexAt(e.clientY) ?? dragging?.over ?? p.index });
    },
    onPointerUp() {
      if (dragging && dragging.over !== dragging.from) onMove(dragging.from, dragging.over);
      end();
    },
    onPointerCancel: end,
    onKeyDown(e: KeyboardEvent<HTMLElement>) {
      const to = e.key === "ArrowUp" ? index - 1 : e.key === "ArrowDown" ? index + 1 : undefined;
      if (to === undefined || to < 0 || to >= rows.current.filter(Boolean).length) return;
      e.preventDefault();
      onMove(index, to);
    },
  });

  const rowRef = (index: number) => (el: HTMLElement | null) => {
    rows.current[index] = el;
  };
  return { handleProps, rowRef, dragging };
}
