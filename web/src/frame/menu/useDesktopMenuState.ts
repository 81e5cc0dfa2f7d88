// Builds the menu model from the page's state and, inside a Mac shell, keeps the native menu in
// step with it. Elsewhere (this desktop included) the model is built and never sent.
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { i18n } from "../../kit/i18n";
import { isInShell, syncAppMenu, type MenuNode } from "../native";
import { clientPlatform, isMacDesktop } from "../platform";
import { useMediaQuery } from "../../kit";
import { storedPreference } from "../../utils/personalization";
import { useActiveEditor, useFocusedEditor } from "./active-editor";
import { allMenuActions } from "./actions";
import { fontScaleOffset } from "./font-scale";
import { MenuSender } from "./menu-sender";
import { buildMenus, type MenuState } from "./model";
import { isEditorToolbarHidden } from "./toolbar";

export interface DesktopMenuOptions {
  sidebarCollapsed?: boolean;
  canToggleSidebar?: boolean;
  canLockScreen?: boolean;
  canManualSync?: boolean;
  appearance?: MenuState["appearance"];
  enabled?: boolean;
  /** The user's effective key bindings: shortcut id → combination. */
  bindings?: Readonly<Record<string, string>>;
}

/** Re-reads a value whenever one of the page events fires. */
function usePageValue<T>(read: () => T, events: string[], map?: (e: Event, prev: T) => T): T {
  const [value, setValue] = useState(read);
  useEffect(() => {
    const onEvent = (e: Event) => setValue((prev) => (map ? map(e, prev) : read()));
    for (const name of events) window.addEventListener(name, onEvent);
    return () => events.forEach((name) => window.removeEventListener(name, onEvent));
  }, []); // eslint-disable-line react-hooks/exhaustive-deps
  return value;
}

export function useDesktopMenuState(options: DesktopMenuOptions = {}): MenuNode[] {
  const { t } = useTranslation(undefined, { i18n });
  const enabled = options.enabled ?? true;
  const activeEditor = useActiveEditor();
  const focusedEditor = useFocusedEditor();
  const hasFinePointer = useMediaQuery("(pointer: fine)");
  const toolbarHidden = usePageValue(isEditorToolbarHidden, ["desktop-toolbar-visibility-changed"]);
  const fontOffset = usePageValue(fontScaleOffset, ["desktop-font-scale-changed"]);
  const storedAppearance = usePageValue(() => storedPreference().appearance, ["desktop-theme-preference-changed"]);
  const quickMemoOpen = usePageValue(
    () => false,
    ["menu-window-state"],
    (e, prev) => {
      const open = (e as CustomEvent<{ quickMemo?: unknown }>).detail?.quickMemo;
      return typeof open === "boolean" ? open : prev;
    },
  );
  const fullscreen = usePageValue(() => document.fullscreenElement !== null, ["resize"]);

  const state: MenuState = {
    editorActive: focusedEditor !== undefined,
    hasFinePointer,
    sidebarCollapsed: options.sidebarCollapsed ?? false,
    toolbarHidden,
    sourceMode: false,
    sourceToggleDisabled: false,
    focusMode: false,
    typewriterMode: false,
    syncRunning: false,
    exportRunning: false,
    quickMemoOpen,
    canCheckUpdate: clientPlatform === "desktop" && isInShell(),
    canLockScreen: options.canLockScreen ?? false,
    canManualSync: options.canManualSync ?? false,
    canToggleSidebar: options.canToggleSidebar ?? false,
    hasActiveNote: activeEditor !== undefined,
    appearance: options.appearance ?? storedAppearance,
    fullscreen,
    fontScaleOffset: fontOffset,
  };
  const key = JSON.stringify(state);
  const bindings = options.bindings ?? {};
  const bindingsKey = JSON.stringify(bindings);
  const menus = useMemo(
    () => buildMenus({ state, bindings, wired: new Set(allMenuActions()), t }),
    [key, bindingsKey, t], // eslint-disable-line react-hooks/exhaustive-deps
  );

  const sender = useRef<MenuSender | undefined>(undefined);
  useEffect(() => {
    if (!enabled || !isInShell() || !isMacDesktop()) return;
    sender.current ??= new MenuSender(syncAppMenu);
    sender.current.offer({ menus });
  }, [menus, enabled]);
  useEffect(() => () => sender.current?.cancel(), []);
  return menus;
}
