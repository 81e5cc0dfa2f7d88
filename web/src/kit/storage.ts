// Local storage that never throws: an unreadable store reads as empty, a failed write is dropped.

export function readStored(key: string, store: () => Storage = () => localStorage): string | null {
  try {
    return store().getItem(key);
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string, store: () => Storage = () => localStorage): void {
  try {
    store().setItem(key, value);
  } catch {
    // storage unavailable or full
  }
}

export function removeStored(key: string, store: () => Storage = () => localStorage): void {
  try {
    store().removeItem(key);
  } catch {
    // storage unavailable
  }
}

/** The stored JSON value, or none when the key is missing or its text does not parse. */
export function readStoredJson(key: string): unknown {
  const text = readStored(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}
