// The scrolling list of the to-do page: only the lines in view are drawn, so thousands of tasks
// scroll as lightly as a few.
import { useVirtualizer, type Rect, type Virtualizer } from "@tanstack/react-virtual";
import { useEffect, useRef, type ReactNode, type RefObject } from "react";
import type { ListEntry } from "./list-entries";

/** A wide row's least height, which a row with one line of title and one meta line has. */
const ESTIMATED_ROW = 66;
const OVERSCAN = 8;
/** Before the first measurement (where the page has no layout yet). */
const INITIAL_RECT: Rect = { width: 800, height: 900 };

/**
 * A line's size as the resize observer reports it. A line just drawn keeps its size known so far (else
 * the estimate) until the observer reports, after the frame's own layout: reading its height at once
 * would lay the page out again for every line drawn.
 */
function observedSize(element: Element, entry: ResizeObserverEntry | undefined, list: Virtualizer<HTMLDivElement, Element>): number {
  const box = entry?.borderBoxSize?.[0];
  if (box) return Math.round(box.blockSize);
  const index = list.indexFromElement(element);
  return list.itemSizeCache.get(list.options.getItemKey(index)) ?? list.options.estimateSize(index);
}

export interface TodoListProps {
  entries: readonly ListEntry[];
  renderEntry(entry: ListEntry): ReactNode;
  /** Drawn above the lines inside the same scroll area. */
  header?: ReactNode;
  scrollerRef?: RefObject<HTMLDivElement | null>;
  onScroll?(top: number): void;
}

export function TodoList({ entries, renderEntry, header, scrollerRef, onScroll }: TodoListProps) {
  const own = useRef<HTMLDivElement>(null);
  const scroller = scrollerRef ?? own;
  const headerBox = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: entries.length,
    getScrollElement: () => scroller.current,
    estimateSize: (i) => (entries[i]?.kind === "row" ? ESTIMATED_ROW : 40),
    overscan: OVERSCAN,
    getItemKey: (i) => entries[i]?.key ?? i,
    initialRect: INITIAL_RECT,
    scrollMargin: headerBox.current?.offsetHeight ?? 0,
    measureElement: observedSize,
    useFlushSync: false,
  });
  useEffect(() => {
    const el = scroller.current;
    if (!el || !onScroll) return;
    const listener = () => onScroll(el.scrollTop);
    el.addEventListener("scroll", listener, { passive: true });
    return () => el.removeEventListener("scroll", listener);
  }, [scroller, onScroll]);
  const lines = virtualizer.getVirtualItems();
  return (
    <div ref={scroller} className="todo-list" data-testid="todo-list">
      <div ref={headerBox}>{header}</div>
      <div style={{ height: virtualizer.getTotalSize(), position: "relative" }}>
        {lines.map((line) => (
          <div
            key={line.key}
            data-index={line.index}
            ref={virtualizer.measureElement}
            className="todo-list-line"
            style={{
              position: "absolute",
              top: 0,
              left: 0,
              right: 0,
              transform: `translateY(${line.start - virtualizer.options.scrollMargin}px)`,
            }}
          >
            {renderEntry(entries[line.index]!)}
          </div>
        ))}
      </div>
    </div>
  );
}
