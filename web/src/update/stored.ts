// What the update check keeps in local storage: the last check's time, the end of a postponement and
// the update last found. Unreadable or unwritable storage counts as empty.
import { STORAGE_KEYS } from "../kit";

export interface UpdateManifest {
  version: string;
  notes: string;
  pubDate: string | null;
  minSupportedVersion: string | null;
  apkUrl: string | null;
  sha256: string | null;
  size: number | null;
}

export interface UpdateStore {
  number(key: string): number | null;
  setNumber(key: string, value: number): void;
  manifest(): UpdateManifest | null;
  setManifest(manifest: UpdateManifest): void;
  remove(key: string): void;
}

export const UPDATE_KEYS = {
  lastCheck: STORAGE_KEYS.updateLastCheck,
  postponeUntil: STORAGE_KEYS.updatePostponeUntil,
  manifest: STORAGE_KEYS.updateAvailableManifest,
} as const;

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(action: () => void): void {
  try {
    action();
  } catch {
    // storage unavailable: checks and downloads go on without it
  }
}

export const localUpdateStore: UpdateStore = {
  number(key) {
    const text = read(key);
    const value = text === null || text.trim() === "" ? NaN : Number(text);
    return Number.isFinite(value) ? value : null;
  },
  setNumber: (key, value) => write(() => localStorage.setItem(key, String(value))),
  manifest() {
    const text = read(UPDATE_KEYS.manifest);
    if (text === null) return null;
    try {
      const m = JSON.parse(text) as Partial<UpdateManifest> | null;
      if (typeof m?.version !== "string" || m.version === "") return null;
      return {
        version: m.version,
        notes: typeof m.notes === "string" ? m.notes : "",
        pubDate: typeof m.pubDate === "string" ? m.pubDate : null,
        minSupportedVersion: m.minSupportedVersion ?? null,
        apkUrl: m.apkUrl ?? null,
        sha256: m.sha256 ?? null,
        size: m.size ?? null,
      };
    } catch {
      return null;
    }
  },
  setManifest: (manifest) => write(() => localStorage.setItem(UPDATE_KEYS.manifest, JSON.stringify(manifest))),
  remove: (key) => write(() => localStorage.removeItem(key)),
};
