// The HarmonyOS phone shell's global bridge and flag. Neither exists on the desktop; the platform
// layer asks here first and falls back to the shell commands.

export interface HarmonyBridge {
  appVersion?(): string | Promise<string>;
  openExternal?(url: string): void;
  exitApp?(): void;
  openAppSettings?(): void;
  hasMicPermission?(): boolean | Promise<boolean>;
  shareFile?(base64: string, fileName: string): void;
  wechatLogin?(state: string): boolean;
}

declare global {
  interface Window {
    quilvaneNative?: HarmonyBridge;
    __QUILVANE_HARMONY__?: boolean;
  }
}

export function isHarmonyShell(): boolean {
  return typeof window !== "undefined" && window.__QUILVANE_HARMONY__ === true;
}

export function harmonyBridge(): HarmonyBridge | undefined {
  return typeof window === "undefined" ? undefined : window.quilvaneNative;
}
