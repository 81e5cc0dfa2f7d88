// Opening links and the app's settings page, by platform. Every native failure is caught here:
// the operation logs a "[native]" line and does nothing.
import { appVersion, harmonyBridge, hasMicPermissionNative, isInShell, openAppSettingsPage, openUrl, setBadgeNative } from "../native";
import { clientPlatform } from "./detect";

const WEB_SCHEME = /^https?:\/\//i;
const HOST_LIKE = /^(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\.)+[a-z]{2,63}(?::\d{1,5})?(?:[/?#]\S*)?$/i;

/** Opens an http(s) address outside the interface; other texts are ignored. */
export function openExternal(url: string): void {
  if (!url.startsWith("http://") && !url.startsWith("https://")) return;
  const harmony = harmonyBridge();
  if (harmony?.openExternal) return harmony.openExternal(url);
  if (isInShell()) {
    openUrl(url).catch((e) => console.warn("[native] openExternal: openUrl failed", e));
    return;
  }
  window.open(url, "_blank", "noopener,noreferrer");
}

/** A web address from what a user typed: kept when it is one, "https://" added to a host name, else none. */
export function normalizeExternalUrl(text: string): string | undefined {
  const trimmed = text.trim();
  if (!trimmed) return undefined;
  if (WEB_SCHEME.test(trimmed)) {
    try {
      const { protocol } = new URL(trimmed);
      return protocol === "http:" || protocol === "https:" ? trimmed : undefined;
    } catch {
      return undefined;
    }
  }
  return HOST_LIKE.test(trimmed) ? `https://${trimmed}` : undefined;
}

export function openExternalLink(text: string): void {
  const url = normalizeExternalUrl(text);
  if (url) openExternal(url);
}

export function openMailto(address: string): void {
  const url = `mailto:${address}`;
  if (isInShell()) {
    openUrl(url).catch((e) => console.warn("[native] openMailto: openUrl failed", e));
    return;
  }
  window.location.href = url;
}

/** Whether this platform has an app settings page to open (the desktop has none). */
export function canOpenAppSettings(): boolean {
  if (clientPlatform === "android") return true;
  if (clientPlatform === "harmony") return typeof harmonyBridge()?.openAppSettings === "function";
  return clientPlatform === "ios" && isInShell();
}

export function openAppSettings(): void {
  if (clientPlatform === "android") {
    openAppSettingsPage().catch(() => {});
  } else if (clientPlatform === "harmony") {
    harmonyBridge()?.openAppSettings?.();
  } else if (clientPlatform === "ios" && isInShell()) {
    openUrl("app-settings:").catch(() => {});
  }
}

/** The application's version, or none outside a shell or when the shell cannot tell. */
export async function nativeAppVersion(): Promise<string | undefined> {
  try {
    const harmony = harmonyBridge();
    if (harmony?.appVersion) return await harmony.appVersion();
    if (isInShell()) return await appVersion();
  } catch (e) {
    console.warn("[native] nativeAppVersion: getVersion failed", e);
  }
  return undefined;
}

/** The phones' microphone permission; none where there is no permission gate (the desktop). */
export async function hasMicPermission(): Promise<boolean | undefined> {
  try {
    if (clientPlatform === "android") return await hasMicPermissionNative();
    if (clientPlatform === "harmony") return await harmonyBridge()?.hasMicPermission?.();
  } catch {
    // no answer: none
  }
  return undefined;
}

/** The app icon's badge (iOS only). */
export async function setAppBadge(count: number, prompt: boolean): Promise<void> {
  if (clientPlatform !== "ios") return;
  try {
    await setBadgeNative(Math.max(0, Math.trunc(count)), prompt);
  } catch (e) {
    console.warn("[native] setAppBadge failed", e);
  }
}
