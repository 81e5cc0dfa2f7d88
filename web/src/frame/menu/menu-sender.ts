// Sends the menu model to the shell: the first model at once, later ones 120 ms after the last
// change, nothing when it equals the last model sent.
import type { AppMenuState } from "../native";

export const MENU_SEND_DELAY_MS = 120;

function same(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const ka = Object.keys(a);
  const kb = Object.keys(b);
  return ka.length === kb.length && ka.every((k) => same((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k]));
}

export class MenuSender {
  private last: AppMenuState | undefined;
  private timer: ReturnType<typeof setTimeout> | undefined;
  private first = true;

  constructor(private readonly send: (state: AppMenuState) => Promise<unknown>) {}

  offer(candidate: AppMenuState): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    if (same(candidate, this.last)) return;
    if (this.first) {
      this.first = false;
      this.flush(candidate);
      return;
    }
    this.timer = setTimeout(() => this.flush(candidate), MENU_SEND_DELAY_MS);
  }

  private flush(candidate: AppMenuState): void {
    this.timer = undefined;
    if (same(candidate, this.last)) return;
    this.last = candidate;
    this.send(candidate).catch((e) => console.warn("[app-menu] sync_app_menu failed:", e));
  }

  cancel(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
  }
}
