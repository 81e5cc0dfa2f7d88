// Sign-out removes the app lock's local credential blob. Inside the shell it is the native
// credential file; a plain browser keeps it in the app lock's own database, which that module clears.
import { appLockClear, hasBridge } from "../native";

export async function clearAppLockBlob(): Promise<void> {
  if (hasBridge()) await appLockClear();
}
