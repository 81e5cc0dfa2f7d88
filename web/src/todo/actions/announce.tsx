// The to-do page's live region: what an action did, read out by screen readers.
import { useSyncExternalStore } from "react";
import "./actions.css";

let message = "";
const listeners = new Set<() => void>();

/** Puts a text into the live region; the same text twice is read twice. */
export function announce(text: string): void {
  message = message === text ? `${text}\u200b` : text;
  for (const listener of listeners) listener();
}

const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => void listeners.delete(listener);
};

/** A colon between a label and the task text: "Done: call Ann". */
export const labelled = (label: string, text: string): string => `${label}: ${text}`;

export function TodoLiveRegion() {
  const text = useSyncExternalStore(
    subscribe,
    () => message,
    () => message,
  );
  return (
    <div className="kit-visually-hidden" role="status" aria-live="polite" aria-atomic="true">
      {text}
    </div>
  );
}
