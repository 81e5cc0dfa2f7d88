// The shell's events to the main window's page, each turned into an action while the layout is
// mounted. A listener that cannot be registered is ignored. Behind the screen lock, the events that
// would show or open something (a deep link's memo, the to-do page, the quick memo) wait, in order,
// for the unlock.
import { useEffect, useRef } from "react";
import { whenScreenUnlocked } from "../../kit";
import { hasShellEvents, isInShell, NATIVE_EVENTS, onNativeEvent, type NativeEventName, type Unlisten } from "../../frame/native";

export interface ShellEventActions {
  openQuickMemo(): void;
  openVoiceOverlay(): void;
  openMemo(id: string): void;
  openTodo(): void;
  lock(): void;
}

export function useShellEvents(actions: ShellEventActions): void {
  const latest = useRef(actions);
  latest.current = actions;
  useEffect(() => {
    if (!isInShell() || !hasShellEvents()) return;
    const table: Array<[NativeEventName, (payload: unknown) => void]> = [
      [NATIVE_EVENTS.openQuickMemo, () => whenScreenUnlocked(() => latest.current.openQuickMemo())],
      [NATIVE_EVENTS.openVoiceOverlay, () => whenScreenUnlocked(() => latest.current.openVoiceOverlay())],
      [NATIVE_EVENTS.openMemo, (id) => typeof id === "string" && id !== "" && whenScreenUnlocked(() => latest.current.openMemo(id))],
      [NATIVE_EVENTS.openTodo, () => whenScreenUnlocked(() => latest.current.openTodo())],
      [NATIVE_EVENTS.appLockShortcut, () => latest.current.lock()],
    ];
    let gone = false;
    const removers: Unlisten[] = [];
    for (const [name, handler] of table) {
      onNativeEvent(name, handler).then(
        (remove) => (gone ? remove() : removers.push(remove)),
        () => {},
      );
    }
    return () => {
      gone = true;
      removers.forEach((remove) => remove());
    };
  }, []);
}
