// The pictures of attachments inside the shell: the originals and the tiers 256 and 1280 kept as local
// files on their rows, fetched once with the access token, with a back-off after failures; in memory a
// bounded cache of object URLs.
import { ObjectUrlCache } from "../frame/service/media";
import { findAttachment, isLocalFirst, isOfflineLocalFirst, setAttachmentCachedPath, type CachedPathColumn } from "../notes";
import { localFileObjectUrl, mimeTypeForFileName, removeLocalFile, saveAttachmentBytes } from "./local-store";
import { createSlots } from "./fetch-slots";
import { pipeline } from "./pipeline-deps";

export type LoadReason = "ok" | "offline" | "backoff" | "miss";
export interface LoadResult {
  url?: string;
  reason: LoadReason;
}

export const URL_CACHE_ENTRIES = 200;
const THUMB_TIERS = [256, 640, 1280] as const;
const FIRST_WAIT_MS = 30_000;
const LONGEST_WAIT_MS = 900_000;

const urls = new ObjectUrlCache(URL_CACHE_ENTRIES);
const inFlight = new Map<string, Promise<LoadResult>>();
const failures = new Map<string, { count: number; nextAttemptAt: number }>();
const slots = { thumb: createSlots(6), original: createSlots(2) };

const urlKey = (name: string, tier?: number) => `${name}|${tier ?? "orig"}`;

export const cachedImageUrl = (name: string, tier?: number) => urls.get(urlKey(name, tier));
export const peekImageUrl = (name: string, tier?: number) => urls.peek(urlKey(name, tier));
export const storeImageUrl = (name: string, tier: number | undefined, url: string) => urls.store(urlKey(name, tier), url);

/** Forgets every URL, load and failure (tests: as after a start of the page). */
export function resetImageCache(): void {
  urls.clear();
  inFlight.clear();
  failures.clear();
}

/** The wait after `count` failures in a row: 30 s doubling up to 900 s. */
export function backoffMs(count: number): number {
  return Math.min(FIRST_WAIT_MS * 2 ** (count - 1), LONGEST_WAIT_MS);
}

const bytesUrl = (bytes: Uint8Array, type: string) => URL.createObjectURL(new Blob([bytes as BlobPart], { type }));

interface TierLoad {
  key: string;
  name: string;
  url: string;
  type: string;
  slot: keyof typeof slots;
  /** The column of the local copy; none for a tier never stored. */
  column?: CachedPathColumn;
  storedName: string;
  mayStore(bytes: Uint8Array): boolean;
}

async function fromLocalCopy(load: TierLoad): Promise<string | undefined> {
  if (!load.column) return undefined;
  const row = await findAttachment(load.name);
  const path = row?.[load.column];
  if (!path) return undefined;
  try {
    return await localFileObjectUrl(path, row.type || load.type);
  } catch {
    await setAttachmentCachedPath(load.column, load.name, null).catch(() => undefined);
    return undefined;
  }
}

async function store(load: TierLoad, bytes: Uint8Array): Promise<string> {
  const column = load.column;
  if (!column || !load.mayStore(bytes)) return bytesUrl(bytes, load.type);
  const path = await saveAttachmentBytes(load.storedName, bytes);
  const before = (await findAttachment(load.name))?.[column];
  const took = await setAttachmentCachedPath(column, load.name, path).catch(() => false);
  if (!took) {
    await removeLocalFile(path);
    return bytesUrl(bytes, load.type);
  }
  if (before && before !== path) await removeLocalFile(before);
  return localFileObjectUrl(path, load.type);
}

async function runLoad(load: TierLoad): Promise<LoadResult> {
  const local = await fromLocalCopy(load);
  if (local) return { url: local, reason: "ok" };
  if (isOfflineLocalFirst()) return { reason: "offline" };
  const failure = failures.get(load.key);
  if (failure && Date.now() < failure.nextAttemptAt) return { reason: "backoff" };
  return slots[load.slot](async () => {
    const answer = await pipeline()
      .fetchFile(load.url)
      .catch(() => ({ ok: false, status: 0, bytes: undefined }));
    if (!answer.bytes) {
      const count = (failure?.count ?? 0) + 1;
      failures.set(load.key, { count, nextAttemptAt: Date.now() + backoffMs(count) });
      return { reason: "miss" as const };
    }
    failures.delete(load.key);
    try {
      return { url: await store(load, answer.bytes), reason: "ok" as const };
    } catch {
      return { url: bytesUrl(answer.bytes, load.type), reason: "ok" as const };
    }
  });
}

function loadTier(load: TierLoad): Promise<LoadResult> {
  const running = inFlight.get(load.key);
  if (running) return running;
  const started = runLoad(load)
    .catch((): LoadResult => ({ reason: "miss" }))
    .finally(() => inFlight.delete(load.key));
  inFlight.set(load.key, started);
  return started;
}

export function loadAttachmentOriginal(name: string, url: string, filename: string, type?: string): Promise<LoadResult> {
  if (!isLocalFirst()) return Promise.resolve({ reason: "miss" });
  return loadTier({
    key: `${name}|original`,
    name,
    url,
    type: type || mimeTypeForFileName(filename),
    slot: "original",
    column: "local_path",
    storedName: filename,
    mayStore: () => true,
  });
}

/** The tier of a thumbnail address: its "thumbnail" parameter when it is 256, 640 or 1280, else 256. */
export function tierOf(url: string): number {
  const asked = Number(new URL(url, "http://tier.invalid").searchParams.get("thumbnail"));
  return (THUMB_TIERS as readonly number[]).includes(asked) ? asked : 256;
}

export function loadAttachmentThumbnail(
  name: string,
  url: string,
  filename: string,
  type: string | undefined,
  originalSize: number,
): Promise<LoadResult> {
  if (!isLocalFirst()) return Promise.resolve({ reason: "miss" });
  const tier = tierOf(url);
  const column: CachedPathColumn | undefined = tier === 256 ? "thumb_path" : tier === 1280 ? "preview_path" : undefined;
  return loadTier({
    key: `${name}|thumb${tier}`,
    name,
    url,
    type: type || mimeTypeForFileName(filename),
    slot: "thumb",
    column,
    storedName: `thumb${tier}_${filename}`,
    mayStore: (bytes) => {
      if (originalSize <= 0 || bytes.length * 2 < originalSize) return true;
      console.warn(
        `[attachment] 缩略图 ${name} 返回 ${bytes.length} 字节，接近原图 ${originalSize} 字节，疑似服务端不支持该缩略图档位（新客户端连老服务端），跳过落库`,
      );
      return false;
    },
  });
}
