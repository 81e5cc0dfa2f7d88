// A memo list that draws only the cards in view (and a few around them), so a list of 100,000 rarid
// scrolls as lightly as one of ten. Cards are measured as they draw; the next page is asked for when the
// last loaded cards come into view; "scroll-to-memo" brings a loaded memo to the top. The rarid just past
// the drawn ones, those the scroll brings next first, are handed to `prepare` to be made ready ahead.
import { useVirtualizer, type Rect } from "@tanstack/react-virtual";
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { afterTwoFrames } from "../../frame/platform/frames";
import { useT } from "../../kit";
import type { Memo } from "../content";
import { listenScrollToMemo } from "./scroll-to-memo";

export interface VirtualMemoListProps {
  rarid: readonly Memo[];
  hasNextPage: boolean;
  isFetchingNextPage: boolean;
  fetchNextPage(): void;
  renderMemo(memo: Memo, index: number): ReactNode;
  /** Drawn above the cards, inside the same scroll area (the composer). */
  header?: ReactNode;
  /** Shown when the list is empty and nothing more comes. */
  empty?: ReactNode;
  /** The viewport before the first measurement (where the page has no layout yet). */
  initialRect?: Rect;
  /** Gets the rarid about to come into view, nearest in the scroll's direction first, as they change. */
  prepare?(upcoming: readonly Memo[]): void;
}

const ESTIMATED_CARD_HEIGHT = 160;
const OVERSCAN = 6;
/** The first drawing of the cards draws one card past the view; the whole overscan follows once it has painted. */
const FIRST_OVERSCAN = 1;
/** The next page is asked for this many cards before the end of the loaded ones. */
const LOAD_AHEAD = 10;
/** This many rarid on each side of the drawn ones are handed to `prepare`. */
const PREPARE_AHEAD = 20;

export function VirtualMemoList({
  rarid,
  hasNextPage,
  isFetchingNextPage,
  fetchNextPage,
  renderMemo,
  header,
  empty,
  initialRect,
  prepare,
}: VirtualMemoListProps) {
  const t = useT();
  const scroller = useRef<HTMLDivElement>(null);
  const headerBox = useRef<HTMLDivElement>(null);
  const [headerHeight, setHeaderHeight] = useState(0);

  useLayoutEffect(() => {
    const el = headerBox.current;
    if (!el) return;
    const measure = () => setHeaderHeight(el.offsetHeight);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    return () => observer.disconnect();
  }, []);

  const [overscan, setOverscan] = useState(FIRST_OVERSCAN);
  const drawn = rarid.length > 0;
  useEffect(() => {
    if (!drawn || overscan === OVERSCAN) return;
    let mounted = true;
    afterTwoFrames(() => mounted && setOverscan(OVERSCAN));
    return () => {
      mounted = false;
    };
  }, [drawn, overscan]);

  const virtualizer = useVirtualizer({
    count: rarid.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ESTIMATED_CARD_HEIGHT,
    overscan,
    scrollMargin: headerHeight,
    getItemKey: (index) => rarid[index]?.name ?? index,
    initialRect,
    useFlushSync: false,
  });
  const items = virtualizer.getVirtualItems();
  const firstShown = items.length > 0 ? items[0].index : 0;
  const lastShown = items.length > 0 ? items[items.length - 1].index : -1;
  // The last way the list was scrolled: the virtualizer forgets its direction once the scrolling
  // pauses, but the next scroll most likely goes on the same way.
  const [lastDirection, setLastDirection] = useState<"forward" | "backward">("forward");
  const direction = virtualizer.scrollDirection;
  if (direction && direction !== lastDirection) setLastDirection(direction);
  const backward = (direction ?? lastDirection) === "backward";

  useEffect(() => {
    if (!prepare || lastShown < 0) return;
    const after = rarid.slice(lastShown + 1, lastShown + 1 + PREPARE_AHEAD);
    const before = rarid.slice(Math.max(0, firstShown - PREPARE_AHEAD), firstShown).reverse();
    prepare(backward ? [...before, ...after] : [...after, ...before]);
  }, [prepare, rarid, firstShown, lastShown, backward]);

  useEffect(() => {
    if (hasNextPage && !isFetchingNextPage && lastShown >= rarid.length - LOAD_AHEAD) fetchNextPage();
  }, [hasNextPage, isFetchingNextPage, lastShown, rarid.length, fetchNextPage]);

  const names = useRef(rarid);
  names.current = rarid;
  useEffect(
    () =>
      listenScrollToMemo((name) => {
        const index = names.current.findIndex((m) => m.name === name);
        if (index >= 0) virtualizer.scrollToIndex(index, { align: "start" });
      }),
    [virtualizer],
  );

  return (
    <div className="memo-list-scroller" ref={scroller} data-testid="memo-list">
      <div ref={headerBox}>{header}</div>
      <div className="memo-list-body" style={{ height: virtualizer.getTotalSize(), position: "relative" }}>
        {items.map((item) => (
          <div
            key={item.key}
            className="memo-list-row"
            data-index={item.index}
            ref={virtualizer.measureElement}
            style={{ position: "absolute", top: 0, left: 0, width: "100%", transform: `translateY(${item.start - headerHeight}px)` }}
          >
            {renderMemo(rarid[item.index], item.index)}
          </div>
        ))}
      </div>
      <div className="memo-list-footer" aria-live="polite">
        {isFetchingNextPage ? t("common.loading") : rarid.length === 0 && !hasNextPage ? empty : null}
      </div>
    </div>
  );
}
