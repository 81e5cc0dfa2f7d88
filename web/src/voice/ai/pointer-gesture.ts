// The pointers on a stage turned into moves of its view: one pointer pans once it has gone past the
// threshold, two pinch about their midpoint, and a click that ends a pan or a pinch is swallowed so
// it does not toggle the branch under it.
import { isPan, panBy, pinchView, type FitRule, type Point, type View } from "./pan-zoom";

type Mode =
  { kind: "idle" } | { kind: "press" | "pan"; id: number; from: Point; view: View } | { kind: "pinch"; from: [Point, Point]; view: View };

export class PointerGesture {
  private readonly pointers = new Map<number, Point>();
  private mode: Mode = { kind: "idle" };
  private moved = false;

  constructor(private readonly rule: FitRule) {}

  /** A pointer went down over the stage showing `view`. */
  down(id: number, at: Point, view: View): void {
    if (this.pointers.size >= 2) return;
    this.pointers.set(id, at);
    if (this.pointers.size === 1) {
      this.moved = false;
      this.mode = { kind: "press", id, from: at, view };
    } else {
      this.moved = true;
      this.mode = { kind: "pinch", from: this.pair(), view };
    }
  }

  /** A pointer moved; the view it leads to, or null while nothing moves. */
  move(id: number, at: Point): View | null {
    if (!this.pointers.has(id)) return null;
    this.pointers.set(id, at);
    const mode = this.mode;
    if (mode.kind === "pinch") return pinchView(mode.view, mode.from, this.pair(), this.rule);
    if (mode.kind === "idle") return null;
    if (mode.kind === "press") {
      if (!isPan(mode.from, at)) return null;
      this.moved = true;
      this.mode = { ...mode, kind: "pan" };
    }
    return panBy(mode.view, mode.from, at);
  }

  /** A pointer lifted (or was cancelled) while the stage showed `view`. */
  up(id: number, view: View): void {
    if (!this.pointers.delete(id)) return;
    const [rest] = [...this.pointers];
    // The pointer that stays after a pinch pans on from where it is now.
    this.mode = rest ? { kind: "pan", id: rest[0], from: rest[1], view } : { kind: "idle" };
  }

  /** True while pointers are down and moving the stage: the stage holds on to them then. */
  get active(): boolean {
    return this.mode.kind === "pan" || this.mode.kind === "pinch";
  }

  /** A click arrived: true when it ends a pan or a pinch and must go no further. */
  swallowClick(): boolean {
    const swallow = this.moved;
    this.moved = false;
    return swallow;
  }

  private pair(): [Point, Point] {
    const [a, b] = [...this.pointers.values()];
    return [a, b];
  }
}
