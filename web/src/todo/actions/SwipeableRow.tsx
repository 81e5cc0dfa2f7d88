// A row that touch and pen pointers swipe: right to complete, left to reveal its actions ("To note",
// "Delete", "Start" by default). Mouse pointers never swipe. An open row closes when the user presses
// outside it or runs one of its actions.
import { useEffect, useRef, useState, type PointerEvent, type ReactNode } from "react";
import { useT } from "../../kit";
import { PageIcon, type PageIconName } from "../page/page-icons";
import { claimOf, clampOffset, COMPLETE_AT_PX, EDGE_PX, openWidth, partialStop, releaseOf, type SwipeAction } from "./swipe-geometry";
import "./swipe.css";

export type { SwipeAction } from "./swipe-geometry";

export interface SwipeableRowProps {
  children: ReactNode;
  onComplete?(): void;
  onDelete?(): void;
  onCreateNote?(): void;
  onStart?(): void;
  startLabel?: string;
  completeLabel?: string;
  /** Replaces the default left-swipe actions. */
  actions?: SwipeAction[];
  actionsWidth?: number;
  /** Leaves a touch that starts within 24 px of the left screen edge to the system. */
  ignoreLeftEdge?: boolean;
  surfaceClassName?: string;
  className?: string;
}

interface Gesture {
  id: number;
  x: number;
  y: number;
  from: number;
  claimed: boolean;
}

export function SwipeableRow({
  children,
  onComplete,
  onDelete,
  onCreateNote,
  onStart,
  startLabel,
  completeLabel,
  actions: given,
  actionsWidth,
  ignoreLeftEdge = false,
  surfaceClassName,
  className,
}: SwipeableRowProps) {
  const t = useT();
  const root = useRef<HTMLDivElement>(null);
  const gesture = useRef<Gesture | null>(null);
  const buzzed = useRef(false);
  const [offset, setOffset] = useState(0);
  const [rest, setRest] = useState(0);
  const [dragging, setDragging] = useState(false);

  const actions: SwipeAction[] =
    given ??
    (onDelete || onStart
      ? [
          ...(onCreateNote ? [{ key: "note", label: t("todo.menu.to-note"), icon: "note-plus", onClick: onCreateNote }] : []),
          ...(onDelete
            ? [{ key: "delete", label: t("todo.menu.delete"), icon: "trash", onClick: onDelete, destructive: true, iconOnly: true }]
            : []),
          ...(onStart ? [{ key: "start", label: startLabel ?? t("todo.run.start"), icon: "play", onClick: onStart, accent: true }] : []),
        ]
      : []);
  const width = openWidth(actions, actionsWidth);
  const partial = partialStop(
    width,
    actions.some((a) => a.key === "start"),
  );

  const settle = (to: number) => {
    setRest(to);
    setOffset(to);
  };
  useEffect(() => {
    if (rest === 0) return;
    const outside = (e: globalThis.PointerEvent) => !root.current?.contains(e.target as Node) && settle(0);
    document.addEventListener("pointerdown", outside, true);
    return () => document.removeEventListener("pointerdown", outside, true);
  }, [rest]);

  const onPointerDown = (e: PointerEvent<HTMLDivElement>) => {
    if (e.pointerType === "mouse" || (ignoreLeftEdge && e.clientX < EDGE_PX)) return;
    gesture.current = { id: e.pointerId, x: e.clientX, y: e.clientY, from: rest, claimed: false };
    buzzed.current = false;
  };
  const onPointerMove = (e: PointerEvent<HTMLDivElement>) => {
    const g = gesture.current;
    if (!g || g.id !== e.pointerId) return;
    const dx = e.clientX - g.x;
    if (!g.claimed) {
      const claim = claimOf(dx, e.clientY - g.y);
      if (claim === "abandon") gesture.current = null;
      if (claim !== "claim") return;
      g.claimed = true;
      e.currentTarget.setPointerCapture?.(e.pointerId);
      setDragging(true);
    }
    const next = clampOffset(g.from + dx, !!onComplete, width);
    if (next >= COMPLETE_AT_PX && !buzzed.current) {
      buzzed.current = true;
      navigator.vibrate?.(8);
    }
    setOffset(next);
  };
  const finish = (cancelled: boolean) => {
    const g = gesture.current;
    gesture.current = null;
    setDragging(false);
    if (!g?.claimed) return;
    if (cancelled) return settle(g.from);
    const { rest: to, complete } = releaseOf(offset, g.from, width, partial);
    settle(to);
    if (complete) onComplete?.();
  };
  const run = (action: SwipeAction) => {
    settle(0);
    action.onClick();
  };

  return (
    <div ref={root} className={className ? `todo-swipe ${className}` : "todo-swipe"} data-open={rest !== 0 || undefined}>
      {onComplete && (
        <div className="todo-swipe-done" data-armed={offset >= COMPLETE_AT_PX || undefined} aria-hidden>
          <PageIcon name="check" />
          {completeLabel ?? t("todo.action.done")}
        </div>
      )}
      {actions.length > 0 && (
        <div className="todo-swipe-actions" style={{ width }}>
          {actions.map((action) => (
            <button
              key={action.key}
              type="button"
              className="todo-swipe-action"
              data-destructive={action.destructive || undefined}
              data-accent={action.accent || undefined}
              data-icon-only={action.iconOnly || undefined}
              aria-label={action.label}
              tabIndex={rest === 0 ? -1 : 0}
              onClick={() => run(action)}
            >
              {action.icon && <PageIcon name={action.icon as PageIconName} />}
              {!action.iconOnly && <span>{action.key === "start" ? t("todo.run.start") : action.label}</span>}
            </button>
          ))}
        </div>
      )}
      <div
        className={surfaceClassName ? `todo-swipe-surface ${surfaceClassName}` : "todo-swipe-surface"}
        data-dragging={dragging || undefined}
        style={{ transform: offset ? `translateX(${offset}px)` : undefined }}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={() => finish(false)}
        onPointerCancel={() => finish(true)}
        onClickCapture={(e) => {
          if (rest === 0) return;
          e.stopPropagation();
          e.preventDefault();
          settle(0);
        }}
      >
        {children}
      </div>
    </div>
  );
}
