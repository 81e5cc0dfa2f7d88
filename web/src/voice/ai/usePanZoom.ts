// A stage the user pans and zooms: fitted to its viewport by a rule (again on every resize) until
// the user moves it, and fitted afresh when its content changes (a new `resetKey`).
import { useCallback, useMemo, useRef, useState, type MouseEvent, type PointerEvent } from "react";
import { zoomAt, type FitRule, type Point, type Size, type View } from "./pan-zoom";
import { PointerGesture } from "./pointer-gesture";

const NO_SIZE: Size = { width: 0, height: 0 };

export function usePanZoom(content: Size | null, rule: FitRule, resetKey: string) {
  const [viewport, setViewport] = useState<Size>(NO_SIZE);
  // The view the user moved to, for the content it was moved over.
  const [moved, setMoved] = useState<{ key: string; view: View } | null>(null);
  const gesture = useMemo(() => new PointerGesture(rule), [rule]);
  const observer = useRef<ResizeObserver | null>(null);

  const userView = moved?.key === resetKey ? moved.view : null;
  const view = userView ?? (content && viewport.width > 0 ? rule.fit(viewport, content) : { x: 0, y: 0, zoom: 1 });
  const current = useRef(view);
  current.current = view;

  /** The viewport element: its size is followed while it is mounted. */
  const viewportRef = useCallback((element: HTMLElement | null) => {
    observer.current?.disconnect();
    observer.current = null;
    if (!element) return;
    const measure = () => setViewport({ width: element.clientWidth, height: element.clientHeight });
    measure();
    if (typeof ResizeObserver === "undefined") return;
    observer.current = new ResizeObserver(measure);
    observer.current.observe(element);
  }, []);

  const moveTo = useCallback((next: View) => setMoved({ key: resetKey, view: next }), [resetKey]);

  const zoomBy = useCallback(
    (step: number) => {
      const centre = { x: viewport.width / 2, y: viewport.height / 2 };
      moveTo(zoomAt(current.current, current.current.zoom + step, centre, centre, rule));
    },
    [viewport, moveTo, rule],
  );

  /** Fits the stage again and forgets the user's moves. */
  const fit = useCallback(() => setMoved(null), []);

  const handlers = useMemo(() => {
    const at = (event: PointerEvent<HTMLElement>): Point => {
      const box = event.currentTarget.getBoundingClientRect();
      return { x: event.clientX - box.left, y: event.clientY - box.top };
    };
    const lift = (event: PointerEvent<HTMLElement>) => {
      event.stopPropagation();
      gesture.up(event.pointerId, current.current);
    };
    return {
      onPointerDown(event: PointerEvent<HTMLElement>) {
        if (event.pointerType === "mouse" && event.button !== 0) return;
        event.stopPropagation();
        gesture.down(event.pointerId, at(event), current.current);
      },
      onPointerMove(event: PointerEvent<HTMLElement>) {
        const next = gesture.move(event.pointerId, at(event));
        if (!next) return;
        event.stopPropagation();
        // Held only once it moves: a plain click still reaches the branch under the pointer.
        if (!event.currentTarget.hasPointerCapture?.(event.pointerId)) event.currentTarget.setPointerCapture?.(event.pointerId);
        moveTo(next);
      },
      onPointerUp: lift,
      onPointerCancel: lift,
      onClickCapture(event: MouseEvent<HTMLElement>) {
        if (!gesture.swallowClick()) return;
        event.stopPropagation();
        event.preventDefault();
      },
    };
  }, [gesture, moveTo]);

  return { viewportRef, view, handlers, zoomBy, fit };
}

export type PanZoom = ReturnType<typeof usePanZoom>;
