// The shell's updater plugin: check for a newer release, download its package (progress on a
// channel of this view), install it. The restart after the install is the process plugin's.
import { invoke, listen } from "./bridge";

export interface NativeUpdate {
  rid: number;
  currentVersion: string;
  version: string;
  date: string | null;
  body: string | null;
  rawJson: unknown;
}

export type UpdateDownloadEvent =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

export const checkForUpdate = () => invoke<NativeUpdate | null>("plugin:updater|check");

/** Downloads the update's package; resolves to the resource id of its verified bytes. */
export async function downloadUpdate(rid: number, onEvent: (e: UpdateDownloadEvent) => void): Promise<number> {
  const channel = crypto.randomUUID();
  const stop = await listen<UpdateDownloadEvent>(`channel:${channel}`, ({ payload }) => onEvent(payload));
  try {
    return await invoke<number>("plugin:updater|download", { onEvent: channel, rid });
  } finally {
    stop();
  }
}

export const installUpdate = (updateRid: number, bytesRid: number) => invoke<null>("plugin:updater|install", { updateRid, bytesRid });
