// Sign-out ends the app lock of the user who leaves: the local credential blob goes (inside the
// shell the native credential file, in a plain browser its record in the app lock's own database),
// and every window's app lock forgets that user's PIN, lock state and service check, so the next
// account starts unlocked with no PIN even in a window that never reloads.
import { clearBlob } from "../../utils/app-lock-storage";

/** Raised on this page at sign-out: its app lock resets and tells the other windows on its channel. */
export const APP_LOCK_SIGNED_OUT = "app-lock-signed-out";

/** Resets the app lock of every window, then removes the blob; answers the removal. */
export function endAppLockSession(): Promise<void> {
  window.dispatchEvent(new Event(APP_LOCK_SIGNED_OUT));
  return clearBlob();
}
