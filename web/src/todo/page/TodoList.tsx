// The scrolling list of the to-do page: only the lines in view are drawn, so thousands of tasks
// scroll as lightly as a few.
import { useVirtualizer, type Rect } from "@tanstack/react-virtual";
import { useEffect, useRef, type ReactNode, type RefObject } from "react";
import type { ListEntry } from "./list-entries";

const ESTIMATED_ROW = 66;
const OVERSCAN = 8;
/** Before the first measurement (where the page has no layout yet). */
const INITIAL_RECT: Rect = { width: 800, height: 900 };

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
