// The page's own window events that open and close what the layout hosts.
import { useEffect, useRef } from "react";

export interface SettingsTarget {
  section: string;
  anchor?: string;
}

export interface LayoutEventActions {
  toggleSidebar(): void;
  setSidebarCollapsed(collapsed: boolean): void;
  collapseForRoom(): void;
  restoreRoom(): void;
  focusSearch(): void;
  newMemo(detail: { voice?: boolean } | undefined): void;
  openQuickMemo(seed: string | undefined): void;
  openVoiceOverlay(): void;
  setInboxPanel(open: boolean): void;
  openSettings(target: SettingsTarget): void;
  closeSettings(): void;
}

/** The settings section (and anchor) each "open-setting-panel…" event opens. */
export const SETTINGS_EVENTS: Readonly<Record<string, SettingsTarget>> = {
  "open-setting-panel": { section: "preference" },
  "open-setting-panel-insight-delivery": { section: "preference" },
  "open-setting-panel-daily-review": { section: "daily-review" },
  "open-setting-panel-about": { section: "about", anchor: "about-contact" },
  "open-setting-panel-data-export": { section: "data-export" },
  "open-setting-panel-import": { section: "data-export" },
  "open-setting-panel-keyboard-shortcuts": { section: "keyboard-shortcuts" },
  "open-setting-panel-app-lock": { section: "my-account", anchor: "app-lock" },
};

const detailOf = (e: Event) => (e as CustomEvent).detail as unknown;

export function useLayoutWindowEvents(actions: LayoutEventActions): void {
  const latest = useRef(actions);
  latest.current = actions;
  useEffect(() => {
    const a = () => latest.current;
    const table: Record<string, (e: Event) => void> = {
      "toggle-sidebar": () => a().toggleSidebar(),
      "toggle-desktop-sidebar": () => a().toggleSidebar(),
      "set-sidebar-collapsed": (e) => a().setSidebarCollapsed(Boolean(detailOf(e))),
      "workspace-collapse-sidebar": () => a().collapseForRoom(),
      "workspace-restore-sidebar": () => a().restoreRoom(),
      "focus-search": () => a().focusSearch(),
      "desktop-new-memo": (e) => a().newMemo(detailOf(e) as { voice?: boolean } | undefined),
      "open-quick-memo": (e) => {
        const seed = detailOf(e);
        a().openQuickMemo(typeof seed === "string" ? seed : undefined);
      },
      "open-voice-overlay": () => a().openVoiceOverlay(),
      "open-inbox-panel": () => a().setInboxPanel(true),
      "close-inbox-panel": () => a().setInboxPanel(false),
      "close-setting-panel": () => a().closeSettings(),
    };
    for (const [name, target] of Object.entries(SETTINGS_EVENTS)) table[name] = () => a().openSettings(target);
    for (const [name, handler] of Object.entries(table)) window.addEventListener(name, handler);
    return () => Object.entries(table).forEach(([name, handler]) => window.removeEventListener(name, handler));
  }, []);
}
