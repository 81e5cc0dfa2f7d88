// The distances of a swiped row: when a move becomes a swipe, how far the row follows, where a
// released left swipe comes to rest and when a right swipe completes.
export const CLAIM_PX = 10;
export const ABANDON_VERTICAL_PX = 8;
export const COMPLETE_MAX_PX = 96;
export const COMPLETE_AT_PX = 64;
export const CLOSE_ABOVE_PX = -64;
export const EDGE_PX = 24;

export interface SwipeAction {
  key: string;
  label: string;
  icon?: string;
  onClick(): void;
  destructive?: boolean;
  iconOnly?: boolean;
  accent?: boolean;
}

/** What a move of (dx, dy) from the press means before the row owns the gesture. */
export function claimOf(dx: number, dy: number): "abandon" | "claim" | "wait" {
  const ax = Math.abs(dx);
  const ay = Math.abs(dy);
  if (ay > ABANDON_VERTICAL_PX && ay * 1.2 > ax) return "abandon";
  return ax >= CLAIM_PX ? "claim" : "wait";
}

/** The width the revealed actions take: 36 px per icon-only action, 88 px per other, 6 px between, 16 px more. */
export function openWidth(actions: readonly Pick<SwipeAction, "iconOnly">[], given?: number): number {
  if (given !== undefined) return given;
  if (actions.length === 0) return 0;
  const buttons = actions.reduce((sum, a) => sum + (a.iconOnly ? 36 : 88), 0);
  return buttons + 6 * (actions.length - 1) + 16;
}

/** The partial stop of a row whose actions include "Start". */
export const partialStop = (width: number, hasStart: boolean): number | null => (hasStart ? Math.min(92, width) : null);

/** Where the row follows the finger: right only with completion (at most 96 px), left at most the open width. */
export function clampOffset(offset: number, canComplete: boolean, width: number): number {
  return Math.max(-width, Math.min(canComplete ? COMPLETE_MAX_PX : 0, offset));
}

/** The offset a released row comes to rest at (0, −partial or −open width), and whether it completes. */
export function releaseOf(offset: number, startOffset: number, width: number, partial: number | null): { rest: number; complete: boolean } {
  if (offset > 0) return { rest: 0, complete: startOffset === 0 && offset >= COMPLETE_AT_PX };
  if (offset > CLOSE_ABOVE_PX) return { rest: 0, complete: false };
  const a = Math.min(partial ?? width, width);
  if (a === width) return { rest: -width, complete: false };
  const distance = -offset;
  return { rest: Math.abs(distance - a) <= Math.abs(distance - width) ? -a : -width, complete: false };
}
