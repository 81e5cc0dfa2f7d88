// The events the shell sends to the pages.
import { listen, type Unlisten } from "./bridge";

export const NATIVE_EVENTS = {
  openMemo: "open-memo",
  openTodo: "open-todo",
  openQuickMemo: "open-quick-memo",
  openVoiceOverlay: "open-voice-overlay",
  appLockShortcut: "app-lock-shortcut",
  appExitFlush: "app-exit-flush",
} as const;
export type NativeEventName = (typeof NATIVE_EVENTS)[keyof typeof NATIVE_EVENTS];

/** Listens to one native event; resolves to the remover. */
export function onNativeEvent<T = unknown>(name: NativeEventName, handler: (payload: T) => void): Promise<Unlisten> {
  return listen<T>(name, (e) => handler(e.payload));
}
