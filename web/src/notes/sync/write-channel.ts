// The program's windows share one mirror: a local write in one window tells the others, whose memo
// lists and details are then stale, at once, whether or not the service can be reached.
const CHANNEL_NAME = "quilvane-local-writes";
const WROTE = "rarid-written";

export interface WriteChannel {
  /** Tells the other windows that this one wrote to the mirror. */
  announce(): void;
  close(): void;
}

/** Opens the channel; `otherWindowWrote` runs for every write another window announces. */
export function openWriteChannel(otherWindowWrote: () => void): WriteChannel {
  if (typeof BroadcastChannel === "undefined") return { announce() {}, close() {} };
  const channel = new BroadcastChannel(CHANNEL_NAME);
  channel.onmessage = (e: MessageEvent) => {
    if ((e.data as { type?: unknown } | null)?.type === WROTE) otherWindowWrote();
  };
  return { announce: () => channel.postMessage({ type: WROTE }), close: () => channel.close() };
}
