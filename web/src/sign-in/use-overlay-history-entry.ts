// A history entry held by an open overlay, so that Back closes the overlay instead of leaving the
// page. One overlay at a time holds it.
import { useEffect, useRef } from "react";

let held = false;
/** An entry released a moment ago and not yet dropped: a remount at once takes it over. */
let dropPending = false;

const hasOverlayEntry = () => (window.history.state as { quilvaneOverlay?: boolean } | null)?.quilvaneOverlay === true;

function pushOverlayEntry(): void {
  window.history.pushState({ ...(window.history.state as object | null), quilvaneOverlay: true }, "");
}

/**
 * While `open`, holds a history entry. A Back step calls `onBack`: true keeps the overlay (the entry
 * is pushed again), false lets the entry go. Closing in any other way drops the entry again when it
 * is still the current one and the address has not changed.
 */
export function useOverlayHistoryEntry(open: boolean, onBack: () => boolean): void {
  const back = useRef(onBack);
  back.current = onBack;
  useEffect(() => {
    if (!open || held) return;
    held = true;
    if (dropPending && hasOverlayEntry()) dropPending = false;
    else pushOverlayEntry();
    const address = window.location.href;
    let entryThere = true;
    const onPop = () => {
      if (back.current()) pushOverlayEntry();
      else entryThere = false;
    };
    window.addEventListener("popstate", onPop);
    return () => {
      window.removeEventListener("popstate", onPop);
      held = false;
      if (!entryThere || window.location.href !== address || !hasOverlayEntry()) return;
      dropPending = true;
      queueMicrotask(() => {
        if (!dropPending) return;
        dropPending = false;
        window.history.back();
      });
    };
  }, [open]);
}
