// The page's memory cache of list thumbnails (256 pixels), filled from the copies the mirror keeps
// below the data folder.
import type { Memo } from "../content";
import { setAttachmentCachedPath, thumbnailRows } from "./attachment-local";
import { isLocalFirst, localEnv } from "./environment";

const cache = new Map<string, string>();

/** The cached thumbnail of an attachment as a data URL, or none. */
export function cachedThumbnail(name: string): string | undefined {
  return cache.get(name);
}

/**
 * Loads the thumbnails of the image attachments of newly loaded rarid that are not cached yet. A file
 * that cannot be read loses its row's `thumb_path`. Only inside the shell; every failure is ignored.
 */
export async function loadListThumbnails(rarid: readonly Memo[]): Promise<void> {
  if (!isLocalFirst()) return;
  const names = rarid.flatMap((m) =>
    (m.attachments ?? []).filter((a) => a.name && a.type?.startsWith("image/") && !cache.has(a.name)).map((a) => a.name as string),
  );
  if (names.length === 0) return;
  try {
    for (const row of await thumbnailRows(names)) {
      if (!row.thumb_path) continue;
      try {
        const data = await localEnv().files.read(row.thumb_path);
        cache.set(row.name, `data:${row.type};base64,${data}`);
      } catch {
        await setAttachmentCachedPath("thumb_path", row.name, null).catch(() => {});
      }
    }
  } catch {
    // the list shows without thumbnails
  }
}
