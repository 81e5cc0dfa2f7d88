// The protected-media loader: an object URL of the fetched bytes of a service file (its address needs
// the access token, so an <img>, <audio> or <video> cannot load it itself), cached; addresses of other
// hosts are used as they are.
import { useEffect, useState } from "react";
import { apiFetch } from "../session/api-fetch";
import { isServiceUrl } from "../session/refresh-paths";
import { forceRefreshAccessToken } from "../session/refresh";
import { getAccessToken } from "../session/token-store";
import { createProtectedFetch } from "./protected-fetch";
import { ObjectUrlCache } from "./url-cache";

export const fetchProtected = createProtectedFetch({
  fetch: apiFetch,
  isOwnServiceUrl: isServiceUrl,
  accessToken: getAccessToken,
  refresh: forceRefreshAccessToken,
});

const PLAYBACK_CACHE_ENTRIES = 200;
const cache = new ObjectUrlCache(PLAYBACK_CACHE_ENTRIES);
const loading = new Map<string, Promise<string | undefined>>();

/** The object URL of a service file (fetched once while cached), the address itself for another host, none when it fails. */
export function loadMediaPlaybackUrl(url: string, type?: string): Promise<string | undefined> {
  if (!isServiceUrl(url)) return Promise.resolve(url);
  const hit = cache.get(url);
  if (hit) return Promise.resolve(hit);
  let running = loading.get(url);
  if (!running) {
    running = fetchProtected(url)
      .then((answer) => {
        if (!answer.bytes) return undefined;
        const made = URL.createObjectURL(new Blob([answer.bytes as BlobPart], { type: type ?? "" }));
        return cache.store(url, made);
      })
      .catch(() => undefined)
      .finally(() => loading.delete(url));
    loading.set(url, running);
  }
  return running;
}

/** What `loadMediaPlaybackUrl` gives, for a component: none while it loads. */
export function useMediaPlaybackUrl(url: string | undefined, type?: string): string | undefined {
  const [loaded, setLoaded] = useState<{ url: string; objectUrl: string | undefined }>();
  useEffect(() => {
    if (!url) return;
    let live = true;
    void loadMediaPlaybackUrl(url, type).then((objectUrl) => {
      if (live) setLoaded({ url, objectUrl });
    });
    return () => {
      live = false;
    };
  }, [url, type]);
  if (!url) return undefined;
  if (!isServiceUrl(url)) return url;
  return loaded?.url === url ? loaded.objectUrl : cache.peek(url);
}
