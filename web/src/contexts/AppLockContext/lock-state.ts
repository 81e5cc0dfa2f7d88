// The persisted lock state: "locked" survives a reload and a restart; anything else reads as unlocked.
import { STORAGE_KEYS } from "../../kit";

export type PersistedLock = "locked" | "unlocked";

export interface LockStateStore {
  read(): PersistedLock;
  write(state: PersistedLock): void;
  remove(): void;
}

export const localLockState: LockStateStore = {
  read() {
    try {
      return localStorage.getItem(STORAGE_KEYS.appLockState) === "locked" ? "locked" : "unlocked";
    } catch {
      return "unlocked";
    }
  },
  write(state) {
    try {
      localStorage.setItem(STORAGE_KEYS.appLockState, state);
    } catch {
      // storage unavailable: the phase lives in memory only
    }
  },
  remove() {
    try {
      localStorage.removeItem(STORAGE_KEYS.appLockState);
    } catch {
      // storage unavailable
    }
  },
};
