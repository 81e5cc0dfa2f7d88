// The in-page shortcuts of the signed-in shell, each by its shortcut id and the user's combination.
import { useNavigate } from "react-router";
import { ROUTES } from "../../kit/routes";
import { useShortcut } from "../../shortcuts";
import { runMenuAction } from "../../frame/menu";
import { clientPlatform } from "../../frame/platform";
import { useMemoFilter } from "../../notes/screens/MemoFilterProvider";

export interface GlobalShortcutActions {
  openQuickMemo(): void;
  focusSearch(): void;
  lock(): void;
  canLock: boolean;
  toggleSidebar(): void;
  openSettings(section: string): void;
}

const WIDE = "(min-width: 768px)";
const wide = () => window.matchMedia?.(WIDE).matches ?? false;

export function useGlobalShortcuts(a: GlobalShortcutActions): void {
  const navigate = useNavigate();
  const { setFilters } = useMemoFilter();
  const notTyping = { skipWhenInputFocused: true };
  const inBrowser = clientPlatform === "web";
  const desktop = clientPlatform === "desktop";
  const menu = (action: string) => () => runMenuAction(action);

  useShortcut("global.quick-memo", () => a.openQuickMemo());
  useShortcut("global.quick-voice", menu("quick-voice"));
  useShortcut("global.search-focus", () => a.focusSearch(), notTyping);
  useShortcut("global.new-memo", menu("new-memo"), { ...notTyping, enabled: !inBrowser });
  useShortcut("global.app-lock", () => a.lock(), { ...notTyping, enabled: a.canLock });
  useShortcut("global.sidebar-toggle", () => a.toggleSidebar(), { ...notTyping, skipWhen: () => !wide() });
  useShortcut("global.open-settings", () => a.openSettings("preference"), notTyping);
  useShortcut("global.open-keyboard-shortcuts-help", () => a.openSettings("keyboard-shortcuts"), notTyping);
  useShortcut("global.font-increase", menu("font-increase"), { enabled: desktop });
  useShortcut("global.font-decrease", menu("font-decrease"), { enabled: desktop });
  useShortcut("global.font-reset", menu("font-reset"), { enabled: desktop });
  useShortcut("global.reload", menu("refresh-window"), notTyping);
  useShortcut("global.sync-now", menu("sync-now"), { ...notTyping, enabled: !inBrowser });
  useShortcut(
    "global.go-home",
    () => {
      setFilters([]);
      void navigate(ROUTES.ROOT);
    },
    notTyping,
  );
}
