// Whether completing a task on the wide page asks what came of it: on unless turned off. Turning it
// on removes the stored key, turning it off stores "0"; every user of the hook follows at once.
import { useSyncExternalStore } from "react";
import { readStored, removeStored, writeStored } from "../../kit";

export const ASK_RESULT_KEY = "lumbrel-ask-result-on-complete";

const listeners = new Set<() => void>();
const subscribe = (listener: () => void) => {
  listeners.add(listener);
  window.addEventListener("storage", listener);
  return () => {
    listeners.delete(listener);
    window.removeEventListener("storage", listener);
  };
};

/** Off only when turned off: "0", or "false" as the settings page writes it. */
export const readAskResult = (): boolean => {
  const stored = readStored(ASK_RESULT_KEY);
  return stored !== "0" && stored !== "false";
};

function setAskResult(enabled: boolean): void {
  if (enabled) removeStored(ASK_RESULT_KEY);
  else writeStored(ASK_RESULT_KEY, "0");
  listeners.forEach((listener) => listener());
}

export function useAskResultOnComplete(): { enabled: boolean; setEnabled(enabled: boolean): void } {
  return { enabled: useSyncExternalStore(subscribe, readAskResult), setEnabled: setAskResult };
}
