// The desktop menu's view of the signed-in shell, and the two system hotkeys kept on the user's
// bindings of the quick memo and the app lock.
import { isLocalFirst } from "../../notes/local";
import { useShortcutBindings, useSystemHotkeys } from "../../shortcuts";
import { useIsDarkTheme } from "../../utils/personalization";
import { useDesktopMenuState } from "../../frame/menu";
import { isInShell } from "../../frame/native";
import { useAuth } from "../../frame/session";

export function useShellMenuAndHotkeys(sidebarCollapsed: boolean, canLock: boolean): void {
  const { bindings } = useShortcutBindings();
  useSystemHotkeys(bindings);
  const chosen = useAuth().userGeneralSetting?.appearanceMode;
  const dark = useIsDarkTheme();
  useDesktopMenuState({
    sidebarCollapsed,
    canToggleSidebar: true,
    canLockScreen: canLock,
    canManualSync: isInShell() && isLocalFirst(),
    appearance: chosen === "light" || chosen === "dark" ? chosen : dark ? "dark" : "light",
    bindings,
  });
}
