// The areas' registrations into the screens' slots come in a chunk of their own, loaded beside the
// first screen: every page loaded on demand waits for them, the sign-in page that comes with the
// entry does not.
let registered: Promise<unknown> = Promise.resolve();

/** Starts loading and running the areas' registrations; pages loaded from now on wait for them. */
export function loadAreas(load: () => Promise<unknown>): void {
  registered = load();
}

/** Settles once the areas have registered; at once when nothing loads them (as in tests). */
export const areasRegistered = (): Promise<unknown> => registered;
