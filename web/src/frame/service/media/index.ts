// Files of the service behind the access token: the protected fetch, the bounded object-URL cache and
// the protected-media loader.
export { createProtectedFetch, type FetchedBytes, type ProtectedFetchDeps } from "./protected-fetch";
export { ObjectUrlCache } from "./url-cache";
export { fetchProtected, loadMediaPlaybackUrl, useMediaPlaybackUrl } from "./media-playback";
