// The note service's address, fixed when the interface is built; the same inside and outside the shell.

/** The service's absolute base URL, without a trailing slash. */
export const API_BASE_URL: string = __API_BASE_URL__.replace(/\/+$/, "");

/** The service's origin: the only place the session's tokens are sent to or taken from. */
export const API_ORIGIN: string = new URL(API_BASE_URL).origin;

/** A path beginning with "/file/" becomes a URL of the service; any other text is left as it is. */
export function resolveFileUrl(path: string): string {
  return path.startsWith("/file/") ? API_BASE_URL + path : path;
}
