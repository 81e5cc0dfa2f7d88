// The tip of the statistics' charts: follows a mouse or pen over a marked element, opens on a touch
// press, and closes on a press outside every marked element, on any scroll and on a resize.
import { useCallback, useEffect, useRef, useState, type PointerEvent } from "react";

export interface TipRow {
  label: string;
  value: string;
  color?: string;
}

export interface TipContent {
  title: string;
  rows: TipRow[];
  note?: string;
}

export interface ShownTip extends TipContent {
  x: number;
  y: number;
}

/** What a marked element spreads on itself to show a tip. */
export interface TipTarget {
  "data-chart-tip": "";
  onPointerEnter(event: PointerEvent): void;
  onPointerMove(event: PointerEvent): void;
  onPointerLeave(event: PointerEvent): void;
  onPointerDown(event: PointerEvent): void;
}

export function useChartTip() {
  const [tip, setTip] = useState<ShownTip | null>(null);
  const frame = useRef(0);
  const hide = useCallback(() => {
    cancelAnimationFrame(frame.current);
    setTip(null);
  }, []);

  useEffect(() => {
    if (!tip) return;
    const press = (event: Event) => {
      if (!(event.target instanceof Element) || !event.target.closest("[data-chart-tip]")) hide();
    };
    document.addEventListener("pointerdown", press, true);
    window.addEventListener("scroll", hide, true);
    window.addEventListener("resize", hide);
    return () => {
      document.removeEventListener("pointerdown", press, true);
      window.removeEventListener("scroll", hide, true);
      window.removeEventListener("resize", hide);
    };
  }, [tip, hide]);
  useEffect(() => () => cancelAnimationFrame(frame.current), []);

  const target = useCallback(
    (content: TipContent): TipTarget => {
      const follow = (event: PointerEvent) => {
        if (event.pointerType === "touch") return;
        const { clientX: x, clientY: y } = event;
        cancelAnimationFrame(frame.current);
        frame.current = requestAnimationFrame(() => setTip({ ...content, x, y }));
      };
      return {
        "data-chart-tip": "",
        onPointerEnter: follow,
        onPointerMove: follow,
        onPointerLeave: (event) => {
          if (event.pointerType !== "touch") hide();
        },
        onPointerDown: (event) => {
          if (event.pointerType === "touch") setTip({ ...content, x: event.clientX, y: event.clientY });
        },
      };
    },
    [hide],
  );

  return { tip, target, hide };
}
