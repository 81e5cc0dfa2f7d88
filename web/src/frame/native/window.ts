// The window plugin: the calling window's own controls and its theme.
import { invoke, listen, type Unlisten } from "./bridge";

export type WindowTheme = "light" | "dark";

export const minimizeWindow = () => invoke<null>("plugin:window|minimize");
export const toggleMaximizeWindow = () => invoke<null>("plugin:window|toggle_maximize");
export const closeWindow = () => invoke<null>("plugin:window|close");
export const hideWindow = () => invoke<null>("plugin:window|hide");
export const isWindowMaximized = () => invoke<boolean>("plugin:window|is_maximized");
/** The window's current light or dark theme (the desktop's colour-scheme preference). */
export const windowTheme = () => invoke<WindowTheme | null>("plugin:window|theme");

/** Calls `handler` whenever the desktop's colour scheme changes. */
export function onWindowThemeChanged(handler: (theme: WindowTheme) => void): Promise<Unlisten> {
  return listen<WindowTheme>("window-theme-changed", (e) => handler(e.payload));
}
/** Calls `handler` whenever this window is resized. */
export function onWindowResized(handler: () => void): Promise<Unlisten> {
  return listen<unknown>("window-resized", () => handler());
}
export const isWindowVisible = () => invoke<boolean>("plugin:window|is_visible");
export const setWindowAlwaysOnTop = (value: boolean) => invoke<null>("plugin:window|set_always_on_top", { value });

/** Calls `handler` with true when this window gains the focus and false when it loses it. */
export function onWindowFocusChanged(handler: (focused: boolean) => void): Promise<Unlisten> {
  return listen<boolean>("window-focus-changed", (e) => handler(e.payload === true));
}
