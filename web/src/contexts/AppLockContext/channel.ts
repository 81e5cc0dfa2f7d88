// The cross-window channel of the app lock: every page of our origin hears the others' changes.
// A page never receives its own messages.

export type LockMessage = "lock" | "unlock" | "clear" | "cache-invalidate";
const MESSAGES: ReadonlySet<string> = new Set(["lock", "unlock", "clear", "cache-invalidate"]);
export const CHANNEL_NAME = "quilvane-app-lock";

export interface LockChannel {
  post(type: LockMessage): void;
  close(): void;
}

/** Opens the channel; `receive` gets the valid messages of other pages, anything else is ignored. */
export function openLockChannel(receive: (type: LockMessage) => void): LockChannel {
  if (typeof BroadcastChannel === "undefined") return { post() {}, close() {} };
  const channel = new BroadcastChannel(CHANNEL_NAME);
  channel.onmessage = (e: MessageEvent) => {
    const type = (e.data as { type?: unknown } | null)?.type;
    if (typeof type === "string" && MESSAGES.has(type)) receive(type as LockMessage);
  };
  return {
    post: (type) => channel.postMessage({ type }),
    close: () => channel.close(),
  };
}
