// The areas' registrations into the screens' slots come in a chunk of their own: every page loaded
// on demand waits for them, the sign-in page that comes with the entry does not. They load once the
// first screen has painted (run beside it, their code held the first paint back by half a second
// on a busy machine), or at once when a page asks for them before that.
import { afterTwoFrames } from "../../frame/platform/frames";

let load: (() => Promise<unknown>) | undefined;
let registered: Promise<unknown> | undefined;

/** Settles once the areas have registered, starting their load if it has not started; at once when nothing loads them (as in tests). */
export const areasRegistered = (): Promise<unknown> => (registered ??= load?.() ?? Promise.resolve());

/** Names the areas' load: it starts after the first paint, or when a page loaded from now on asks for it. */
export function loadAreas(loader: () => Promise<unknown>): void {
  load = loader;
  registered = undefined;
  afterTwoFrames(() => void areasRegistered());
}
