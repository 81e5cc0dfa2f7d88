// The desktop sidebar's width, kept across restarts.
import { readStored, writeStored } from "../../kit/storage";

export const SIDEBAR_WIDTH_KEY = "lumbrel-desktop-sidebar-width";
export const DEFAULT_SIDEBAR_WIDTH = 220;
const MIN_WIDTH = 160;
const MAX_WIDTH = 420;

export const clampSidebarWidth = (width: number) => Math.min(MAX_WIDTH, Math.max(MIN_WIDTH, Math.round(width)));

/** The stored width, clamped; a missing or non-numeric value gives 220. */
export function readSidebarWidth(): number {
  const text = readStored(SIDEBAR_WIDTH_KEY);
  const width = text === null || text.trim() === "" ? NaN : Number(text);
  return Number.isFinite(width) ? clampSidebarWidth(width) : DEFAULT_SIDEBAR_WIDTH;
}

export const storeSidebarWidth = (width: number) => writeStored(SIDEBAR_WIDTH_KEY, String(width));
