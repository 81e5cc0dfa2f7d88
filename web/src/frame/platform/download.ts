// Downloading a service file and saving it where the platform saves files.
import { harmonyBridge, hasBridge } from "../native";
import { blobToBase64 } from "./base64";
import { clientPlatform, isPhonePlatform } from "./detect";
import { anchorDownload, saveOrShareNative, saveStreamWithDialog } from "./save-file";

/** What the download needs of the session: the service's origin, its fetch, the token and its refresh. */
export interface ServiceAccess {
  origin: string;
  fetch(url: string, init: RequestInit): Promise<Response>;
  accessToken(): string | undefined;
  /** A new access token (already stored), or none when the refresh failed. */
  refreshAccessToken(): Promise<string | undefined>;
}

export type DownloadResult = "browser" | "saved-to-file" | "cancelled" | "saved-to-album" | "shared";

function originOf(url: string): string | undefined {
  try {
    return new URL(url, window.location.href).origin;
  } catch {
    return undefined;
  }
}

async function failure(response: Response): Promise<Error> {
  try {
    const body = (await response.json()) as { message?: unknown };
    if (typeof body?.message === "string") return new Error(body.message);
  } catch {
    // not JSON
  }
  return new Error(`Download failed: HTTP ${response.status}`);
}

/**
 * Fetches `url` and saves it as `fileName`. The bearer token goes only to the service's own
 * origin; a file of the page's own origin is fetched without it; any other address is handed to
 * the browser.
 */
export async function downloadToFile(url: string, fileName: string, service: ServiceAccess): Promise<DownloadResult> {
  const origin = originOf(url);
  const toService = origin !== undefined && origin === service.origin;
  if (!toService && origin !== window.location.origin) {
    const a = document.createElement("a");
    a.href = url;
    a.download = fileName;
    a.rel = "noopener";
    a.click();
    return "browser";
  }
  const get = (token: string | undefined) =>
    service.fetch(url, toService && token ? { headers: { Authorization: `Bearer ${token}` } } : {});
  let response = await get(service.accessToken());
  if (response.status === 401 && toService) {
    const renewed = await service.refreshAccessToken().catch(() => undefined);
    if (renewed) response = await get(renewed);
  }
  if (!response.ok || !response.body) throw await failure(response);
  // The desktop writes the file as it arrives, so a large export never sits whole in the page.
  if (clientPlatform === "desktop" && hasBridge()) {
    return (await saveStreamWithDialog(response.body, fileName)) ? "saved-to-file" : "cancelled";
  }
  const blob = await response.blob();
  if (isPhonePlatform()) return saveOrShareNative(blob, fileName);
  const harmony = harmonyBridge();
  if (harmony?.shareFile) {
    harmony.shareFile(await blobToBase64(blob), fileName);
    return "shared";
  }
  anchorDownload(blob, fileName);
  return "browser";
}
