// Where a chart tip sits beside the pointer, kept inside the window.

export const TIP_WIDTH = 250;

/** The estimated height of a tip of some rows, with or without a note. */
export const tipHeight = (rows: number, hasNote: boolean): number => 44 + 20 * rows + (hasNote ? 20 : 0);

export function tipPosition(
  pointer: { x: number; y: number },
  height: number,
  view: { width: number; height: number },
): { left: number; top: number } {
  const left = Math.min(Math.max(pointer.x + 14, 8), view.width - TIP_WIDTH - 8);
  const above = pointer.y - height - 12;
  const top = above >= 8 ? above : Math.max(8, Math.min(pointer.y + 16, view.height - height - 8));
  return { left, top };
}
