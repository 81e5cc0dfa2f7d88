// The layout's CSS variables and attributes on the root element, while the shell is shown.
import { useEffect } from "react";
import { useMediaQuery } from "../../kit";

const GUTTER = 24;

export function useShellVariables(sidebarSpace: number, expandedWidth: number, animating: boolean): void {
  const wide = useMediaQuery("(min-width: 768px)");
  useEffect(() => {
    const root = document.documentElement;
    const vars: Record<string, string> = {
      "--main-content-offset-left": wide ? `${sidebarSpace + GUTTER}px` : "0px",
      "--main-content-offset-right": wide ? `${GUTTER}px` : "0px",
      "--desktop-sidebar-width": `${sidebarSpace}px`,
      "--desktop-sidebar-visible-width": `${sidebarSpace}px`,
      "--desktop-sidebar-scrim": "0",
      "--desktop-sidebar-expanded-width": `${expandedWidth}px`,
    };
    for (const [name, value] of Object.entries(vars)) root.style.setProperty(name, value);
    return () => Object.keys(vars).forEach((name) => root.style.removeProperty(name));
  }, [sidebarSpace, expandedWidth, wide]);
  useEffect(() => {
    if (!animating) return;
    document.documentElement.setAttribute("data-sidebar-animating", "");
    return () => document.documentElement.removeAttribute("data-sidebar-animating");
  }, [animating]);
}

/** `data-keyboard-nav` while the user moves with Tab; a pointer press or a blur ends it. */
export function useKeyboardNavAttribute(): void {
  useEffect(() => {
    const root = document.documentElement;
    const on = (e: KeyboardEvent) => e.key === "Tab" && root.setAttribute("data-keyboard-nav", "");
    const off = () => root.removeAttribute("data-keyboard-nav");
    window.addEventListener("keydown", on, true);
    window.addEventListener("pointerdown", off, true);
    window.addEventListener("blur", off);
    return () => {
      window.removeEventListener("keydown", on, true);
      window.removeEventListener("pointerdown", off, true);
      window.removeEventListener("blur", off);
      off();
    };
  }, []);
}
