// The phones' edge-to-edge plugin: the app settings page, the microphone permission, the icon badge.
import { invoke } from "./bridge";

export const openAppSettingsPage = () => invoke<null>("plugin:edge-to-edge|open_app_settings");
export const hasMicPermissionNative = () => invoke<boolean>("plugin:edge-to-edge|has_mic_permission");
export const setBadgeNative = (count: number, prompt: boolean) => invoke<null>("plugin:edge-to-edge|set_badge", { count, prompt });
