// The geometry of a panned and zoomed stage: where the drawing sits in its viewport, how it is
// fitted, and how a drag or a pinch moves it. Points are in viewport pixels.

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

/** The drawing's top-left corner in the viewport, and its scale. */
export interface View {
  x: number;
  y: number;
  zoom: number;
}

/** How a stage is fitted to its viewport, and the zoom range it keeps. */
export interface FitRule {
  min: number;
  max: number;
  fit(viewport: Size, content: Size): View;
}

/** A pointer starts a pan once it has moved more than this many pixels. */
export const PAN_THRESHOLD = 4;

export const clampZoom = (zoom: number, rule: Pick<FitRule, "min" | "max">) => Math.min(rule.max, Math.max(rule.min, zoom));

/** The whole drawing inside the viewport with 16 px to spare on every side, centred. */
export const fitToScreen: FitRule = {
  min: 0.3,
  max: 2,
  fit(viewport, content) {
    const zoom = clampZoom(Math.min((viewport.width - 32) / content.width, (viewport.height - 32) / content.height), fitToScreen);
    return { x: (viewport.width - content.width * zoom) / 2, y: (viewport.height - content.height * zoom) / 2, zoom };
  },
};

/** The drawing as wide as the viewport, centred horizontally, its top at the viewport's top. */
export const fitToWidth: FitRule = {
  min: 0.35,
  max: 2,
  fit(viewport, content) {
    const zoom = clampZoom(viewport.width / content.width, fitToWidth);
    return { x: (viewport.width - content.width * zoom) / 2, y: 0, zoom };
  },
};

/** The view at `zoom` (clamped) in which the drawing's point that was under `from` is under `to`. */
export function zoomAt(view: View, zoom: number, from: Point, to: Point, rule: FitRule): View {
  const next = clampZoom(zoom, rule);
  const stageX = (from.x - view.x) / view.zoom;
  const stageY = (from.y - view.y) / view.zoom;
  return { x: to.x - stageX * next, y: to.y - stageY * next, zoom: next };
}

export const panBy = (view: View, from: Point, to: Point): View => ({
  x: view.x + to.x - from.x,
  y: view.y + to.y - from.y,
  zoom: view.zoom,
});

export const distance = (a: Point, b: Point) => Math.hypot(a.x - b.x, a.y - b.y);
export const midpoint = (a: Point, b: Point): Point => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });

/** A pinch that started with the two pointers at `start` over `view`, now at `now`. */
export function pinchView(view: View, start: readonly [Point, Point], now: readonly [Point, Point], rule: FitRule): View {
  const ratio = distance(...now) / (distance(...start) || 1);
  return zoomAt(view, view.zoom * ratio, midpoint(...start), midpoint(...now), rule);
}

/** What one pointer's press has become: still a press (a click when it lifts) or a pan. */
export const isPan = (start: Point, now: Point) => distance(start, now) > PAN_THRESHOLD;
