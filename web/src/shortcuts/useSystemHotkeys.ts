// Inside the shell, the two system-wide hotkeys follow the user's bindings of `global.quick-memo`
// and `global.app-lock`: each change (and the first render) re-registers the native hotkey. While a
// shortcut is being recorded both are off, and taken again after.
import { useEffect } from "react";
import { accelerator } from "../frame/menu";
import { isInShell, syncAppLockGlobalShortcut, syncQuickMemoGlobalShortcut } from "../frame/native";
import type { BindingMap } from "./bindings";
import { useRecordingShortcut } from "./recording";

const QUICK_MEMO_DEFAULT = "mod+shift+n";
const APP_LOCK_DEFAULT = "mod+shift+l";

export function useSystemHotkeys(bindings: BindingMap): void {
  const quickMemo = bindings["global.quick-memo"] ?? QUICK_MEMO_DEFAULT;
  const appLock = bindings["global.app-lock"] ?? APP_LOCK_DEFAULT;
  const off = useRecordingShortcut();
  useEffect(() => {
    if (!isInShell()) return;
    syncQuickMemoGlobalShortcut(off ? "" : accelerator(quickMemo)).catch((error) =>
      console.error("[quick-memo] sync_quick_memo_global_shortcut failed:", error),
    );
  }, [quickMemo, off]);
  useEffect(() => {
    if (!isInShell()) return;
    syncAppLockGlobalShortcut(off ? "" : accelerator(appLock)).catch((error) =>
      console.error("[app-lock] sync_app_lock_global_shortcut failed:", error),
    );
  }, [appLock, off]);
}
