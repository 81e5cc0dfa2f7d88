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
