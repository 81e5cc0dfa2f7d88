// What every page under "/auth" does while it is shown.
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { sendAppReady } from "../frame/platform";

/** The document and the body do not scroll while the page is shown; leaving restores both. */
export function useLockedDocumentScroll(): void {
  useEffect(() => {
    const html = document.documentElement.style;
    const body = document.body.style;
    const before = [html.overflow, body.overflow];
    html.overflow = "hidden";
    body.overflow = "hidden";
    return () => {
      html.overflow = before[0]!;
      body.overflow = before[1]!;
    };
  }, []);
}

/** The shell's app-ready signal at the first layout (two frames later, once per page load). */
export function useAppReadyOnFirstLayout(): void {
  useLayoutEffect(() => sendAppReady(), []);
}

/**
 * The column's top offset in its scrolling container: max(0, (inner height − top padding − column
 * height) / 2 − 10 % of the container height), recomputed on a resize only when the width changed
 * or the inner height did not shrink (an on-screen keyboard does not move the column).
 */
export function useCentredColumn(container: RefObject<HTMLElement | null>, column: RefObject<HTMLElement | null>): number {
  const [offset, setOffset] = useState(0);
  const last = useRef({ width: -1, inner: -1 });
  useLayoutEffect(() => {
    const box = container.current;
    const content = column.current;
    if (!box || !content) return;
    const measure = () => {
      const style = getComputedStyle(box);
      const inner = box.clientHeight - parseFloat(style.paddingBottom || "0");
      const width = box.clientWidth;
      const previous = last.current;
      if (width === previous.width && inner < previous.inner) return;
      last.current = { width, inner };
      const top = parseFloat(style.paddingTop || "0");
      setOffset(Math.max(0, (inner - top - content.offsetHeight) / 2 - box.clientHeight * 0.1));
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(box);
    observer.observe(content);
    return () => observer.disconnect();
  }, [container, column]);
  return offset;
}
