// A boolean preference in local storage: "1" is on, any other stored value off, a missing key the
// default. Setting the default removes the key; every user of the flag sees the change.
import { useSyncExternalStore } from "react";
import { readStored, removeStored, writeStored } from "../kit";

export interface LocalFlag {
  useFlag(): { enabled: boolean; setEnabled: (enabled: boolean) => void };
}

export function localFlag(key: string, defaultValue: boolean): LocalFlag {
  let value: boolean | undefined;
  const listeners = new Set<() => void>();
  const read = () => {
    if (value === undefined) {
      const stored = readStored(key);
      value = stored === null ? defaultValue : stored === "1";
    }
    return value;
  };
  const subscribe = (listener: () => void) => {
    listeners.add(listener);
    return () => void listeners.delete(listener);
  };
  const set = (enabled: boolean) => {
    if (enabled === defaultValue) removeStored(key);
    else writeStored(key, enabled ? "1" : "0");
    value = enabled;
    listeners.forEach((listener) => listener());
  };
  return {
    useFlag() {
      const enabled = useSyncExternalStore(subscribe, read);
      return { enabled, setEnabled: set };
    },
  };
}
