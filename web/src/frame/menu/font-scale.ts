// The desktop menu's text size offset, kept for this window's session.
import { readStored, writeStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";

export const FONT_SCALE_LIMIT = 40;
const session = () => sessionStorage;

export function fontScaleOffset(): number {
  const n = Number(readStored(STORAGE_KEYS.desktopFontScaleOffset, session));
  return Number.isInteger(n) ? Math.max(-FONT_SCALE_LIMIT, Math.min(FONT_SCALE_LIMIT, n)) : 0;
}

/** Stores the new offset (within the limits) and tells the page. */
export function setFontScaleOffset(offset: number): number {
  const clamped = Math.max(-FONT_SCALE_LIMIT, Math.min(FONT_SCALE_LIMIT, Math.trunc(offset)));
  writeStored(STORAGE_KEYS.desktopFontScaleOffset, String(clamped), session);
  window.dispatchEvent(new CustomEvent("desktop-font-scale-changed", { detail: { offset: clamped } }));
  return clamped;
}
