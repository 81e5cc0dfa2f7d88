// The shell's events to the main window's page, each turned into an action while the layout is
// mounted. A listener that cannot be registered is ignored.
import { useEffect, useRef } from "react";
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
      [NATIVE_EVENTS.openQuickMemo, () => latest.current.openQuickMemo()],
      [NATIVE_EVENTS.openVoiceOverlay, () => latest.current.openVoiceOverlay()],
      [NATIVE_EVENTS.openMemo, (id) => typeof id === "string" && id !== "" && latest.current.openMemo(id)],
      [NATIVE_EVENTS.openTodo, () => latest.current.openTodo()],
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
