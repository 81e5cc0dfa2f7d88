// The fonts of this page: loaded from the font database once, font packs downloaded from the
// update server, font files imported by the user, and the set of installed keys for subscribers.
import { isInShell, shellFetch } from "../../frame/native";
import { familyOfKey, fontPack, IMPORTED_PREFIX } from "./font-catalog";
import { readFont, removeFont, storedFontKeys, writeFont, type FontMeta } from "./font-db";

/** A failed download or import: a status code, a cause, or "unsupported". */
export class FontError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "FontError";
  }
}

const installed = new Map<string, FontMeta>();
const listeners = new Set<(keys: ReadonlySet<string>) => void>();
const registered = new Set<string>();
const downloads = new Map<string, { promise: Promise<void>; progress: Set<(ratio: number) => void> }>();
let loading: Promise<void> | undefined;
let keys: ReadonlySet<string> = new Set();

function notify(): void {
  keys = new Set(installed.keys());
  for (const listener of listeners) listener(keys);
}

export const installedFontKeys = (): ReadonlySet<string> => keys;
export const installedFontMeta = (key: string): FontMeta | undefined => installed.get(key);
export const isDownloading = (key: string) => downloads.has(key);

/** Calls `listener` with the installed keys whenever they change; answers the unsubscribe function. */
export function subscribeFonts(listener: (keys: ReadonlySet<string>) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Registers a font face under `family` (once per page). */
async function register(family: string, bytes: ArrayBuffer): Promise<void> {
  if (registered.has(family)) return;
  const face = new FontFace(family, bytes);
  await face.load();
  document.fonts.add(face);
  registered.add(family);
}

/** Registers every stored font whose family is known; a font that cannot be registered is skipped. Once per page. */
export function loadInstalledFonts(): Promise<void> {
  loading ??= (async () => {
    const stored = await storedFontKeys().catch(() => []);
    for (const key of stored) {
      const family = familyOfKey(key);
      if (!family) continue;
      try {
        const { blob, meta } = await readFont(key);
        if (!blob) continue;
        await register(family, await blob.arrayBuffer());
        installed.set(key, meta ?? { size: blob.size });
      } catch (e) {
        console.warn(`[fonts] skipping stored font ${key}:`, e);
      }
    }
    notify();
  })();
  return loading;
}

function fontFetch(): typeof fetch {
  return isInShell() ? shellFetch : fetch;
}

async function download(key: string, report: (ratio: number) => void): Promise<void> {
  const found = fontPack(key);
  if (!found) throw new FontError("unknown font");
  let response: Response;
  try {
    response = await fontFetch()(`${__UPDATE_BASE_URL__}/fonts/${found.file}`, { method: "GET" });
  } catch (e) {
    throw new FontError(e instanceof Error && e.message ? e.message : "network");
  }
  if (!response.ok) throw new FontError(String(response.status));
  const total = Number(response.headers.get("content-length")) || found.bytes;
  const chunks: Uint8Array[] = [];
  let received = 0;
  const reader = response.body?.getReader();
  if (reader) {
    for (let step = await reader.read(); !step.done; step = await reader.read()) {
      chunks.push(step.value);
      received += step.value.length;
      report(Math.min(0.99, received / total));
    }
  } else {
    chunks.push(new Uint8Array(await response.arrayBuffer()));
  }
  const blob = new Blob(chunks as BlobPart[], { type: "font/woff2" });
  await register(found.family, await blob.arrayBuffer());
  await writeFont(key, blob, { size: blob.size }).catch((e: unknown) => console.warn("[fonts] storing a font pack failed:", e));
  installed.set(key, { size: blob.size });
  notify();
  report(1);
}

/** Downloads, registers and stores a font pack; a second request for the same pack joins the first. */
export function downloadFontPack(key: string, onProgress?: (ratio: number) => void): Promise<void> {
  const running = downloads.get(key);
  if (running) {
    if (onProgress) running.progress.add(onProgress);
    return running.promise;
  }
  const progress = new Set(onProgress ? [onProgress] : []);
  const promise = download(key, (ratio) => progress.forEach((report) => report(ratio))).finally(() => downloads.delete(key));
  downloads.set(key, { promise, progress });
  return promise;
}

/** "imp_" and the base-36 digits of a 32-bit hash of "<file name>:<size>". */
export function importedFontKey(name: string, size: number): string {
  let hash = 7;
  for (const ch of `${name}:${size}`) hash = (Math.imul(hash, 31) + ch.codePointAt(0)!) >>> 0;
  return `${IMPORTED_PREFIX}${hash.toString(36)}`;
}

/** Registers and stores a font file the user picked; answers its key. A file that is no usable font stores nothing. */
export async function importFontFile(file: File): Promise<string> {
  const key = importedFontKey(file.name, file.size);
  try {
    await register(key, await file.arrayBuffer());
  } catch (e) {
    throw new FontError(e instanceof Error && e.message ? e.message : "unsupported");
  }
  const meta: FontMeta = { size: file.size, imported: true, label: file.name.replace(/\.[^.]*$/, "") };
  await writeFont(key, file, meta);
  installed.set(key, meta);
  notify();
  return key;
}

export async function deleteFont(key: string): Promise<void> {
  await removeFont(key);
  installed.delete(key);
  notify();
}

const FORMATS: [string, string, string][] = [
  ["wOF2", "font/woff2", "woff2"],
  ["wOFF", "font/woff", "woff"],
  ["OTTO", "font/otf", "opentype"],
  ["true", "font/ttf", "truetype"],
  ["\u0000\u0001\u0000\u0000", "font/ttf", "truetype"],
];

/** A CSS `@font-face` rule carrying a stored font as a data URL (for exports); empty when there is none. */
export async function fontFaceRule(key: string): Promise<string> {
  const family = familyOfKey(key);
  if (!family) return "";
  const { blob } = await readFont(key).catch(() => ({ blob: undefined }));
  if (!blob) return "";
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const magic = String.fromCharCode(...bytes.subarray(0, 4));
  const format = FORMATS.find(([head]) => head === magic);
  if (!format) return "";
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return `@font-face{font-family:"${family}";src:url(data:${format[1]};base64,${btoa(binary)}) format("${format[2]}");}`;
}
