// Which requests carry the refresh token: calls of the service's own origin to one of its
// refresh or sign-out paths. A URL of any other host never gets the token, whatever its path.
import { API_BASE_URL, API_ORIGIN } from "./api-base-url";

export const REFRESH_PATHS = [
  "/lumbrel.api.v1.AuthService/RefreshToken",
  "/lumbrel.api.v1.AuthService/SignOut",
  "/api/v1/auth/refresh",
  "/api/v1/auth/signout",
] as const;

const basePath = new URL(API_BASE_URL).pathname.replace(/\/+$/, "");

function parse(url: string): URL | undefined {
  try {
    return new URL(url, typeof window === "undefined" ? API_BASE_URL : window.location.href);
  } catch {
    return undefined;
  }
}

/** True when the URL belongs to the service's origin. */
export function isServiceUrl(url: string): boolean {
  return parse(url)?.origin === API_ORIGIN;
}

/** True when the URL is one of the service's refresh paths. */
export function isRefreshRequest(url: string): boolean {
  const parsed = parse(url);
  if (parsed?.origin !== API_ORIGIN) return false;
  return REFRESH_PATHS.some((path) => parsed.pathname === basePath + path);
}
