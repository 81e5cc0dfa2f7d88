// Back closes the overlay on top instead of leaving the page: while an overlay is up, one history
// entry of its own (flagged `quilvaneOverlay`) stands above the page's.
import { useEffect, useRef } from "react";

const FLAG = "quilvaneOverlay";

const flagged = () => (history.state as Record<string, unknown> | null)?.[FLAG] === true;

/**
 * While `active`, a Back navigation calls `onBack` instead of leaving; when it answers true (the
 * overlay stays, a question opened), the flagged entry is pushed again. When it turns inactive while
 * its entry is still the current one at the same address, it goes back once. One overlay at a time.
 */
export function useOverlayBackGuard(active: boolean, onBack: () => boolean): void {
  const latest = useRef(onBack);
  latest.current = onBack;
  useEffect(() => {
    if (!active) return;
    const push = () => history.pushState({ ...(history.state as object | null), [FLAG]: true }, "");
    push();
    const url = location.href;
    const onPop = () => {
      if (latest.current()) push();
    };
    window.addEventListener("popstate", onPop);
    return () => {
      window.removeEventListener("popstate", onPop);
      if (flagged() && location.href === url) history.back();
    };
  }, [active]);
}
