// The frame of every signed-in screen of the main window: the sidebar beside the page area, the
// dialogs that open over any page, and the shell's and the page's events turned into actions; the
// providers other areas registered wrap all of it.
import { useCallback, useEffect, useState } from "react";
import { Outlet, useLocation, useNavigate } from "react-router";
import { ROUTES, isMemoListRoute, isMobileLayout, isTodoRoute, useT } from "../../kit";
import { AppLockOverlay } from "../../components/AppLock";
import { DESKTOP_LOCK_SCREEN, useCanLock } from "../../contexts/AppLockContext";
import {
  DESKTOP_NEW_MEMO,
  MemoPrintHost,
  PANE_HOST_ATTRIBUTE,
  openVoiceCapture,
  registerCardMenuEntry,
  voiceCaptureSlot,
} from "../../notes/screens";
import { usePrintShortcut } from "../../shortcuts";
import { openInWindowEntry } from "../../notes/windows/open-in-window-entry";
import { useMenuActionListener } from "../../frame/menu";
import { requestAppReady } from "../../frame/platform";
import { memoPath } from "../router/MemoDetailRedirect";
import { NotificationsPanelHost } from "./NotificationsPanel";
import { wrapInLayoutProviders } from "./layout-providers";
import { QuickMemoDialog, type QuickMemoDialogState } from "./QuickMemoDialog";
import { SettingsPanelHost, type SettingsPanelState } from "./SettingsPanelHost";
import { Sidebar } from "./Sidebar";
import { useLayoutWindowEvents, type SettingsTarget } from "./useLayoutWindowEvents";
import { useSearchFocus } from "./useSearchFocus";
import { useShellEvents } from "./useShellEvents";
import { useKeyboardNavAttribute, useShellVariables } from "./useShellVariables";
import { useGlobalShortcuts } from "./useGlobalShortcuts";
import { useShellMenuAndHotkeys } from "./useShellMenuAndHotkeys";
import { useSidebarState } from "./useSidebarState";
import { useSyncSchedule } from "./useSyncSchedule";
import { WhatsNew } from "./WhatsNew";
import "./layout.css";

const CLOSED_QUICK_MEMO: QuickMemoDialogState = { open: false, voice: false };

const paneHostsComposer = () => document.documentElement.hasAttribute(PANE_HOST_ATTRIBUTE);

export function RootLayout() {
  const t = useT();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const sidebar = useSidebarState();
  const sidebarSpace = sidebar.collapsed ? 0 : sidebar.width;
  const [quickMemo, setQuickMemo] = useState(CLOSED_QUICK_MEMO);
  const [inboxPanel, setInboxPanel] = useState(false);
  const [settings, setSettings] = useState<SettingsPanelState>({ open: false, section: "preference", opening: 0 });
  const focusSearch = useSearchFocus();

  useShellVariables(sidebarSpace, sidebar.width, sidebar.animating);
  useKeyboardNavAttribute();
  useSyncSchedule();
  useEffect(() => requestAppReady(), []);
  useEffect(() => registerCardMenuEntry(openInWindowEntry), []);

  const openQuickMemo = useCallback((seed?: string) => setQuickMemo({ open: true, seed, voice: false }), []);
  const openVoiceOverlay = useCallback(() => {
    if (isMobileLayout()) openVoiceCapture("deep-link");
    else if (paneHostsComposer()) window.dispatchEvent(new CustomEvent(DESKTOP_NEW_MEMO, { detail: { voice: true } }));
    else setQuickMemo({ open: true, voice: true });
  }, []);
  const openSettings = useCallback(
    (target: SettingsTarget) =>
      setSettings((s) => ({ open: true, section: target.section, anchor: target.anchor, opening: s.opening + 1 })),
    [],
  );
  // The app lock's provider locks on this event, when the lock is ready and unlocked.
  const lock = useCallback(() => window.dispatchEvent(new Event(DESKTOP_LOCK_SCREEN)), []);

  const canLock = useCanLock();
  useShellMenuAndHotkeys(sidebar.collapsed, canLock);
  useMenuActionListener();
  usePrintShortcut();
  useGlobalShortcuts({
    openQuickMemo: () => openQuickMemo(),
    focusSearch,
    lock,
    canLock,
    toggleSidebar: sidebar.toggle,
    openSettings: (section) => openSettings({ section }),
  });
  useShellEvents({
    openQuickMemo: () => openQuickMemo(),
    openVoiceOverlay: () => window.dispatchEvent(new Event("open-voice-overlay")),
    openMemo: (id) => void navigate(memoPath(id)),
    openTodo: () => void navigate(ROUTES.TODO),
    lock,
  });
  useLayoutWindowEvents({
    toggleSidebar: sidebar.toggle,
    setSidebarCollapsed: sidebar.setCollapsed,
    collapseForRoom: sidebar.collapseForRoom,
    restoreRoom: sidebar.restoreRoom,
    focusSearch,
    newMemo: (detail) => {
      if (paneHostsComposer()) return;
      setQuickMemo({ open: true, voice: detail?.voice === true });
    },
    openQuickMemo,
    openVoiceOverlay,
    setInboxPanel,
    openSettings,
    closeSettings: () => setSettings((s) => ({ ...s, open: false, anchor: undefined })),
  });

  // Pages whose own top bar is the drag region go without the strip, which would lie over their controls.
  const dragStrip = !isMemoListRoute(pathname) && pathname !== ROUTES.EXPLORE && !isTodoRoute(pathname);
  const VoiceOverlayHost = voiceCaptureSlot()?.OverlayHost;
  return wrapInLayoutProviders(
    <div className="layout-root">
      <a className="layout-skip-link" href="#main-content">
        {t("layout.skip-to-content")}
      </a>
      {dragStrip && <div className="layout-drag-strip" data-shell-drag-region />}
      <Sidebar state={sidebar} />
      <main id="main-content" className="layout-main">
        <div id="app-page-content" className="layout-page">
          <Outlet />
        </div>
        <QuickMemoDialog state={quickMemo} onClose={() => setQuickMemo(CLOSED_QUICK_MEMO)} />
      </main>
      <NotificationsPanelHost open={inboxPanel} onClose={() => setInboxPanel(false)} />
      <SettingsPanelHost state={settings} onClose={() => setSettings((s) => ({ ...s, open: false, anchor: undefined }))} />
      {VoiceOverlayHost && <VoiceOverlayHost />}
      <MemoPrintHost />
      <AppLockOverlay />
      <WhatsNew />
    </div>,
  );
}
