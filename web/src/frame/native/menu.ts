// The native menu bar (built only by a Mac shell) and the shell-run menu actions.
import { invoke } from "./bridge";

export interface MenuNode {
  id?: string;
  label?: string;
  role?: string;
  action?: string;
  scope?: string;
  accelerator?: string;
  enabled?: boolean;
  checked?: boolean;
  sub?: MenuNode[];
  /** The shortcut as shown to the user; the shell ignores it. */
  display?: string;
}
export interface AppMenuState {
  menus: MenuNode[];
}

export const syncAppMenu = (state: AppMenuState) => invoke<null>("sync_app_menu", { state });
export const runNativeMenuAction = (action: string) => invoke<null>("run_native_menu_action", { action });

export interface ContextMenuEntry {
  id: string;
  text: string;
  enabled?: boolean;
}

/** Pops a native context menu up at the pointer; answers the chosen entry's id, or null. The menu is released afterwards. */
export async function popupContextMenu(entries: readonly (ContextMenuEntry | null)[]): Promise<string | null> {
  const items = entries.map((e) => (e === null ? { separator: true } : { id: e.id, text: e.text, enabled: e.enabled ?? true }));
  const rid = await invoke<number>("plugin:menu|new", { items });
  try {
    return await invoke<string | null>("plugin:menu|popup", { rid });
  } finally {
    await invoke<null>("plugin:resources|close", { rid }).catch(() => null);
  }
}
