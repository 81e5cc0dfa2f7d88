// A list that other areas add to while the screens draw it: the screens read it through a hook that
// re-renders when it changes.
import { useSyncExternalStore } from "react";

export interface ScreenRegistry<T> {
  /** Replaces the list with `update(list)`. */
  change(update: (list: readonly T[]) => readonly T[]): void;
  useItems(): readonly T[];
}

export function createScreenRegistry<T>(): ScreenRegistry<T> {
  let items: readonly T[] = [];
  const listeners = new Set<() => void>();
  const subscribe = (l: () => void) => {
    listeners.add(l);
    return () => listeners.delete(l);
  };
  return {
    change(update) {
      items = update(items);
      listeners.forEach((l) => l());
    },
    useItems: () => useSyncExternalStore(subscribe, () => items),
  };
}
