// The fetch every request to the service goes through. Outside the shell it is the browser's fetch
// with cookies; inside it is the shell's HTTP plugin, and the refresh token travels in a header to
// the service's refresh paths and comes back in the service's refresh cookie.
import { isInShell, shellFetch } from "../../native";
import { withClientHeaders } from "./client-headers";
import { readRefreshToken, writeRefreshToken } from "./native-store";
import { refreshCookieValue } from "./refresh-cookie";
import { isRefreshRequest, isServiceUrl } from "./refresh-paths";

function urlOf(input: RequestInfo | URL): string {
  if (typeof input === "string") return input;
  return input instanceof URL ? input.href : input.url;
}

export async function apiFetch(input: RequestInfo | URL, init: RequestInit = {}): Promise<Response> {
  const ownHeaders = init.headers ?? (input instanceof Request ? input.headers : undefined);
  const headers = withClientHeaders(ownHeaders);
  if (!isInShell()) return fetch(input, { ...init, headers, credentials: "include" });

  const url = urlOf(input);
  if (isRefreshRequest(url)) {
    const refreshToken = await readRefreshToken();
    if (refreshToken) headers.set("X-Refresh-Token", refreshToken);
  }
  const response = await shellFetch(input, { ...init, headers });
  if (isServiceUrl(response.url || url)) {
    const cookie = refreshCookieValue(response.headers.get("set-cookie"));
    if (cookie !== undefined) await writeRefreshToken(cookie);
  }
  return response;
}
