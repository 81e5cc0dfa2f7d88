// The refresh cookie in a response's "set-cookie" header.

export const REFRESH_COOKIE = "lumbrel_refresh";

/**
 * The value the header gives the refresh cookie: the text after the first "lumbrel_refresh=" up to
 * the next ";", trimmed ("" when the cookie is cleared). None when the header does not set it.
 */
export function refreshCookieValue(setCookie: string | null): string | undefined {
  const marker = `${REFRESH_COOKIE}=`;
  const start = setCookie?.indexOf(marker) ?? -1;
  if (start < 0) return undefined;
  const rest = setCookie!.slice(start + marker.length);
  const end = rest.indexOf(";");
  return (end < 0 ? rest : rest.slice(0, end)).trim();
}
