// Viewport hooks: layout breakpoints and touch devices, following changes.
import { useSyncExternalStore } from "react";

export const BREAKPOINTS = { sm: 640, md: 768, lg: 1024 } as const;
export type Breakpoint = keyof typeof BREAKPOINTS;

/** Whether a media query matches, following changes. */
export function useMediaQuery(query: string): boolean {
  return useSyncExternalStore(
    (notify) => {
      if (typeof matchMedia !== "function") return () => {};
      const list = matchMedia(query);
      list.addEventListener("change", notify);
      return () => list.removeEventListener("change", notify);
    },
    () => typeof matchMedia === "function" && matchMedia(query).matches,
    () => false,
  );
}

/** Whether the viewport is at least as wide as the breakpoint. */
export const useBreakpoint = (name: Breakpoint) => useMediaQuery(`(min-width: ${BREAKPOINTS[name]}px)`);
/** Whether the primary pointer cannot hover (a touch device). */
export const useIsTouchDevice = () => useMediaQuery("(hover: none)");

const MOBILE_LAYOUT_QUERY = `(max-width: ${BREAKPOINTS.md - 0.02}px)`;
/** Whether the page is in the narrow layout (below the "md" breakpoint), at this moment. */
export const isMobileLayout = () => typeof matchMedia === "function" && matchMedia(MOBILE_LAYOUT_QUERY).matches;
