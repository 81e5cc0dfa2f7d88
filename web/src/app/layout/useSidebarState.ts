// The sidebar's collapsed state: the user's toggles, and the room a page may ask for and give back.
import { useCallback, useEffect, useRef, useState } from "react";
import { clampSidebarWidth, readSidebarWidth, storeSidebarWidth } from "./sidebar-width";

const ANIMATION_MS = 220;

export interface SidebarState {
  collapsed: boolean;
  width: number;
  animating: boolean;
  toggle(): void;
  setCollapsed(collapsed: boolean): void;
  setWidth(width: number): void;
  /** A page asks for room: collapses unless the user toggled since. */
  collapseForRoom(): void;
  /** The page gives the room back: expands what was collapsed for it. */
  restoreRoom(): void;
}

export function useSidebarState(): SidebarState {
  const [collapsed, setCollapsedState] = useState(false);
  const [width, setWidthState] = useState(readSidebarWidth);
  const [animating, setAnimating] = useState(false);
  const auto = useRef(false);
  const byUser = useRef(false);
  const collapsedRef = useRef(collapsed);
  collapsedRef.current = collapsed;

  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    setAnimating(true);
    const timer = setTimeout(() => setAnimating(false), ANIMATION_MS);
    return () => clearTimeout(timer);
  }, [collapsed]);

  const toggle = useCallback(() => {
    auto.current = false;
    byUser.current = true;
    setCollapsedState((c) => !c);
  }, []);
  const setCollapsed = useCallback((next: boolean) => {
    auto.current = false;
    byUser.current = true;
    setCollapsedState(next);
  }, []);
  const collapseForRoom = useCallback(() => {
    if (byUser.current || collapsedRef.current) return;
    auto.current = true;
    setCollapsedState(true);
  }, []);
  const restoreRoom = useCallback(() => {
    byUser.current = false;
    if (!auto.current) return;
    auto.current = false;
    setCollapsedState(false);
  }, []);
  const setWidth = useCallback((next: number) => {
    const clamped = clampSidebarWidth(next);
    setWidthState(clamped);
    storeSidebarWidth(clamped);
  }, []);
  return { collapsed, width, animating, toggle, setCollapsed, setWidth, collapseForRoom, restoreRoom };
}
