// Application commands of the app lock's credential file. Bytes travel as a JSON array of 0..255.
import { invoke } from "./bridge";

/** The stored credential bytes, or null when none is stored (an empty array counts as none). */
export async function appLockLoad(): Promise<Uint8Array | null> {
  const answer = await invoke<unknown>("app_lock_load");
  if (answer === null || answer === undefined) return null;
  if (!Array.isArray(answer)) throw new Error("app_lock_load: unexpected payload");
  if (!answer.every((b) => Number.isInteger(b) && b >= 0 && b <= 255)) {
    throw new Error("app_lock_load: invalid byte sequence");
  }
  return answer.length === 0 ? null : Uint8Array.from(answer as number[]);
}

export const appLockSave = (bytes: Uint8Array) => invoke<null>("app_lock_save", { bytes: Array.from(bytes) });
export const appLockClear = () => invoke<null>("app_lock_clear");
