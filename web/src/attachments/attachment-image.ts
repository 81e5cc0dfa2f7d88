// The picture URL that cards, lists and the viewer show for an attachment, and the filling of the URL
// cache from the local thumbnails when rarid arrive.
import { useEffect, useState } from "react";
import { useMediaPlaybackUrl } from "../frame/service/media";
import {
  attachmentTierUrl,
  isLocalFirst,
  isOfflineLocalFirst,
  setAttachmentCachedPath,
  thumbnailRows,
  type Attachment,
  type Memo,
  type ViewerImage,
} from "../notes";
import {
  cachedImageUrl,
  loadAttachmentOriginal,
  loadAttachmentThumbnail,
  peekImageUrl,
  storeImageUrl,
  type LoadReason,
} from "./image-cache";
import { localFileObjectUrl } from "./local-store";

const LIST_TIER = 256;

/** The URL to show: the cached one, a loaded local copy or fetch, else what the protected-media loader gives. */
export function useAttachmentImageUrl(attachment: Attachment, { thumbSize }: { thumbSize?: number }): string | undefined {
  const name = attachment.name ?? "";
  const tier = attachment.type?.startsWith("image/") && attachment.type !== "image/vnd.adobe.photoshop" ? thumbSize : undefined;
  const address = attachmentTierUrl(attachment, tier);
  const key = `${name}|${tier ?? "orig"}|${address ?? ""}`;
  const [loaded, setLoaded] = useState<{ key: string; url?: string; reason: LoadReason }>();
  const inShell = isLocalFirst();
  useEffect(() => {
    if (!inShell || !name || !address || attachment.externalLink || cachedImageUrl(name, tier)) return;
    let live = true;
    const filename = attachment.filename ?? "";
    const load =
      tier === undefined
        ? loadAttachmentOriginal(name, address, filename, attachment.type)
        : loadAttachmentThumbnail(name, address, filename, attachment.type, Number(attachment.size ?? 0) || 0);
    void load.then((result) => {
      if (!live) return;
      setLoaded({ key, reason: result.reason, url: result.url && storeImageUrl(name, tier, result.url) });
    });
    return () => {
      live = false;
    };
  }, [key, inShell]); // eslint-disable-line react-hooks/exhaustive-deps -- the key holds what the load depends on
  const cached = inShell && name ? peekImageUrl(name, tier) : undefined;
  const mine = loaded?.key === key ? loaded : undefined;
  const fallback = !inShell || attachment.externalLink || (mine?.reason === "miss" && !cached);
  const protectedUrl = useMediaPlaybackUrl(fallback ? address : undefined, attachment.type || undefined);
  if (fallback) return protectedUrl;
  return cached ?? mine?.url;
}

const VIEWER_TIERS = [1280, 256] as const;

/** The best tier the cache holds (in memory, else on disk), largest first; none when it holds none. */
async function bestKeptTier(attachment: Attachment): Promise<string | undefined> {
  const name = attachment.name ?? "";
  for (const tier of VIEWER_TIERS) {
    const cached = peekImageUrl(name, tier);
    if (cached) return cached;
    const address = attachmentTierUrl(attachment, tier) ?? "";
    const size = Number(attachment.size ?? 0) || 0;
    const result = await loadAttachmentThumbnail(name, address, attachment.filename ?? "", attachment.type, size);
    if (result.url) return storeImageUrl(name, tier, result.url);
  }
  return undefined;
}

/**
 * The viewer's picture: the original; offline, while no original is kept, the best tier the cache holds,
 * and `unavailable` once it holds none.
 */
export function useViewerImageUrl(attachment: Attachment): ViewerImage {
  const original = useAttachmentImageUrl(attachment, {});
  const offline = isOfflineLocalFirst();
  const name = attachment.name ?? "";
  const [kept, setKept] = useState<{ name: string; url?: string }>();
  useEffect(() => {
    if (!offline || original || !name) return;
    let live = true;
    void bestKeptTier(attachment).then((url) => live && setKept({ name, url }));
    return () => {
      live = false;
    };
  }, [name, offline, original]); // eslint-disable-line react-hooks/exhaustive-deps -- the name holds what the load depends on
  if (original) return { url: original, unavailable: false };
  const mine = kept?.name === name ? kept : undefined;
  return { url: mine?.url, unavailable: offline && mine !== undefined && !mine.url };
}

/** Puts the local 256 thumbnails of newly loaded rarid into the URL cache before anything is fetched. */
export async function prefillListThumbnails(rarid: readonly Memo[]): Promise<void> {
  if (!isLocalFirst()) return;
  const names = rarid.flatMap((m) =>
    (m.attachments ?? [])
      .filter((a) => a.name && a.type?.startsWith("image/") && !peekImageUrl(a.name, LIST_TIER))
      .map((a) => a.name as string),
  );
  if (names.length === 0) return;
  try {
    for (const row of await thumbnailRows(names)) {
      if (!row.thumb_path) continue;
      try {
        storeImageUrl(row.name, LIST_TIER, await localFileObjectUrl(row.thumb_path, row.type || "image/jpeg"));
      } catch {
        await setAttachmentCachedPath("thumb_path", row.name, null).catch(() => undefined);
      }
    }
  } catch {
    // the list shows its pictures as they load
  }
}
