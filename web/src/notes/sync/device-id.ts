// The id of this installation for a user, written into conflict copies.
import { getSyncState, setSyncState, syncStateKey } from "../local/memo-store";

/** The stored device id of the user, or a new random UUID stored on first use; "" without a user. */
export async function getDeviceId(user: string): Promise<string> {
  if (!user) return "";
  const key = syncStateKey("device_id", user);
  const stored = await getSyncState(key);
  if (stored) return stored;
  const id = crypto.randomUUID();
  await setSyncState(key, id);
  return id;
}
