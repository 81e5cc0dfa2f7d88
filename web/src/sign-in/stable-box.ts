// Waiting for an element's box to hold still before a native view is laid over it.

export interface BoxRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export const MIN_BOX = 8;
const SAME = 0.5;
const STILL_MS = 400;
const LONGEST_MS = 2000;

const usable = (r: BoxRect) => r.width >= MIN_BOX && r.height >= MIN_BOX;
const same = (a: BoxRect, b: BoxRect) =>
  Math.abs(a.left - b.left) < SAME &&
  Math.abs(a.top - b.top) < SAME &&
  Math.abs(a.width - b.width) < SAME &&
  Math.abs(a.height - b.height) < SAME;

export function boxOf(element: Element): BoxRect {
  const r = element.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height };
}

/**
 * Resolves with the box once it has stayed unchanged for 400 ms, or with the box at 2000 ms when
 * that is at least 8 × 8; rejects when cancelled or when the box is still too small then.
 */
export function waitForStableBox(
  element: Element,
  token: { cancelled: boolean },
  now: () => number = () => performance.now(),
): Promise<BoxRect> {
  return new Promise((resolve, reject) => {
    const start = now();
    let reference: BoxRect | undefined;
    let since = start;
    const frame = () => {
      if (token.cancelled) return reject(new Error("cancelled"));
      const rect = boxOf(element);
      const at = now();
      if (usable(rect) && reference && same(rect, reference)) {
        if (at - since >= STILL_MS) return resolve(rect);
      } else {
        reference = usable(rect) ? rect : undefined;
        since = at;
      }
      if (at - start >= LONGEST_MS) {
        if (usable(rect)) return resolve(rect);
        return reject(new Error(`qr box still zero-size after wait: ${rect.width}x${rect.height}`));
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
}
