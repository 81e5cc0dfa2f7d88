// Saving files: on the desktop through the save dialog and a file write; on the phones through
// their share and album commands; in a browser as an anchor download.
import { appendFile, downloadDir, harmonyBridge, hasBridge, saveDialog, savePngToAlbum, shareFile, shareImage, writeFile } from "../native";
import { bytesToBase64 } from "../native/base64";
import { blobToBase64 } from "./base64";
import { clientPlatform, isPhonePlatform } from "./detect";

/** The part of a file name after its last dot, unless that dot is the first character. */
export function fileExtension(fileName: string): string | undefined {
  const dot = fileName.lastIndexOf(".");
  return dot > 0 && dot < fileName.length - 1 ? fileName.slice(dot + 1) : undefined;
}

/** The bytes a streamed save gathers before one write: the page holds no more than this of the file. */
export const SAVE_PIECE_BYTES = 1 << 20;

/** Asks where to save; the chosen path, or null when the user cancelled. */
async function askSavePath(fileName: string): Promise<string | null> {
  let defaultPath = fileName;
  try {
    const folder = await downloadDir();
    if (folder) defaultPath = `${folder.replace(/\/+$/, "")}/${fileName}`;
  } catch {
    // no download folder: the bare name
  }
  const ext = fileExtension(fileName);
  const filters = ext ? [{ name: ext.toUpperCase(), extensions: [ext] }] : undefined;
  return saveDialog(filters ? { defaultPath, filters } : { defaultPath });
}

/** Asks where to save, then writes the file in one piece; false when the user cancelled. */
export async function saveWithDialog(blob: Blob, fileName: string): Promise<boolean> {
  const path = await askSavePath(fileName);
  if (!path) return false;
  await writeFile(path, await blobToBase64(blob));
  return true;
}

/**
 * Asks where to save, then writes the stream's bytes as they arrive, in pieces of about
 * `SAVE_PIECE_BYTES`: the first piece replaces the file, the others are appended. False when the
 * user cancelled (the stream is cancelled then).
 */
export async function saveStreamWithDialog(body: ReadableStream<Uint8Array>, fileName: string): Promise<boolean> {
  const path = await askSavePath(fileName);
  if (!path) {
    await body.cancel().catch(() => undefined);
    return false;
  }
  const reader = body.getReader();
  let pending: Uint8Array[] = [];
  let size = 0;
  let started = false;
  const write = async () => {
    const piece = new Uint8Array(size);
    let at = 0;
    for (const chunk of pending) {
      piece.set(chunk, at);
      at += chunk.length;
    }
    pending = [];
    size = 0;
    await (started ? appendFile : writeFile)(path, bytesToBase64(piece));
    started = true;
  };
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      pending.push(value);
      size += value.length;
      if (size >= SAVE_PIECE_BYTES) await write();
    }
    if (size > 0 || !started) await write();
  } catch (error) {
    await reader.cancel().catch(() => undefined);
    throw error;
  }
  return true;
}

/** Downloads through a temporary object address, released `revokeAfterMs` later. */
export function anchorDownload(blob: Blob, fileName: string, revokeAfterMs = 1000): void {
  const url = URL.createObjectURL(blob);
  const a = document.createElement("a");
  a.href = url;
  a.download = fileName;
  a.rel = "noopener";
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), revokeAfterMs);
}

/** Phone shells: images to the album, other files to the share sheet. */
export async function saveOrShareNative(blob: Blob, fileName: string): Promise<"saved-to-album" | "shared"> {
  if (!hasBridge()) throw new Error("Native save/share bridge is unavailable");
  const data = await blobToBase64(blob);
  if (blob.type.startsWith("image/")) {
    await savePngToAlbum(data, fileName);
    return "saved-to-album";
  }
  await shareFile(data, fileName);
  return "shared";
}

/** Outside a shell a saved file's object address lives this long. */
const SAVE_DOWNLOAD_REVOKE_MS = 2000;

/** True when the file was saved; false when the user cancelled or the file went to a share sheet. */
export async function saveBlobAsFile(blob: Blob, fileName: string): Promise<boolean> {
  const harmony = harmonyBridge();
  if (clientPlatform === "harmony" && harmony?.shareFile) {
    harmony.shareFile(await blobToBase64(blob), fileName);
    return false;
  }
  if (clientPlatform === "desktop" && hasBridge()) return saveWithDialog(blob, fileName);
  if (isPhonePlatform()) {
    await saveOrShareNative(blob, fileName);
    return true;
  }
  anchorDownload(blob, fileName, SAVE_DOWNLOAD_REVOKE_MS);
  return true;
}

/** Phone shells: an image's data URL to the share sheet (Android as a file, iOS as an image). */
export async function shareImageNative(dataUrl: string, fileName: string): Promise<void> {
  if (clientPlatform === "android") await shareFile(dataUrl.slice(dataUrl.indexOf(",") + 1), fileName);
  else if (clientPlatform === "ios") await shareImage(dataUrl.slice(dataUrl.indexOf(",") + 1));
}

/** Shares an image where the platform can, else downloads it. */
export async function shareImageBlob(blob: Blob, fileName: string): Promise<"shared" | "downloaded"> {
  const harmony = harmonyBridge();
  if (harmony?.shareFile) {
    harmony.shareFile(await blobToBase64(blob), fileName);
    return "shared";
  }
  const file = new File([blob], fileName, { type: blob.type });
  if (typeof navigator.canShare === "function" && navigator.canShare({ files: [file] })) {
    await navigator.share({ files: [file] });
    return "shared";
  }
  anchorDownload(blob, fileName);
  return "downloaded";
}
