// Dragging rows (lists, sub-tasks) to reorder them: a mouse drag starts after 6 px of movement, a touch drag
// after a 200 ms press that moved at most 5 px; released over another row, the dragged row takes
// that row's place and the full new order is handed on.
import { useRef, useState, type PointerEvent } from "react";

const MOUSE_SLOP = 6;
const TOUCH_HOLD_MS = 200;
const TOUCH_SLOP = 5;

/** The order after moving `from` to the position of `to`; the others shift. */
export function movedOrder(uids: readonly string[], from: string, to: string): string[] {
  const rest = uids.filter((uid) => uid !== from);
  const at = uids.indexOf(to);
  if (at < 0 || !uids.includes(from)) return [...uids];
  rest.splice(at, 0, from);
  return rest;
}

const rowUidAt = (x: number, y: number): string | null =>
  document.elementFromPoint(x, y)?.closest<HTMLElement>("[data-drag-key]")?.dataset.dragKey ?? null;

export function useListDrag(uids: readonly string[], onReorder: (uids: string[]) => void) {
  const [dragging, setDragging] = useState<string | null>(null);
  const press = useRef<{ uid: string; x: number; y: number; ready: boolean; timer?: ReturnType<typeof setTimeout> } | null>(null);
  const moved = useRef(false);

  const end = () => {
    if (press.current?.timer) clearTimeout(press.current.timer);
    press.current = null;
    setDragging(null);
  };

  const handlers = (uid: string) => ({
    onPointerDown(e: PointerEvent<HTMLElement>) {
      if (e.button !== 0) return;
      moved.current = false;
      const state = { uid, x: e.clientX, y: e.clientY, ready: e.pointerType === "mouse" } as NonNullable<typeof press.current>;
      if (e.pointerType !== "mouse") state.timer = setTimeout(() => ((state.ready = true), setDragging(uid)), TOUCH_HOLD_MS);
      press.current = state;
    },
    onPointerMove(e: PointerEvent<HTMLElement>) {
      const state = press.current;
      if (!state) return;
      const distance = Math.hypot(e.clientX - state.x, e.clientY - state.y);
      if (e.pointerType !== "mouse" && !state.ready) {
        if (distance > TOUCH_SLOP) end();
        return;
      }
      if (dragging === null && distance >= MOUSE_SLOP) {
        e.currentTarget.setPointerCapture?.(e.pointerId);
        setDragging(state.uid);
      }
    },
    onPointerUp(e: PointerEvent<HTMLElement>) {
      const from = dragging;
      end();
      if (from === null) return;
      moved.current = true;
      const to = rowUidAt(e.clientX, e.clientY);
      if (to && to !== from) onReorder(movedOrder(uids, from, to));
    },
    onPointerCancel: end,
    /** A click that ends a drag picks nothing. */
    onClickCapture(e: { stopPropagation(): void; preventDefault(): void }) {
      if (!moved.current) return;
      moved.current = false;
      e.stopPropagation();
      e.preventDefault();
    },
  });
  return { dragging, handlers };
}
