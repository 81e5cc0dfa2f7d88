// Who is calling: the bearer token of a call, and the refresh token of its header or cookie.
import { connect } from "../deps.mjs";

const { ConnectError, Code } = connect;

export const REFRESH_COOKIE = "lumbrel_refresh";

/** @param {import("../store.mjs").Store} store @param {Headers} headers */
export function optionalUser(store, headers) {
  const auth = headers.get("authorization") ?? "";
  if (!auth) return undefined;
  const token = auth.startsWith("Bearer ") ? auth.slice(7) : "";
  const session = store.accessTokens.get(token);
  if (!session || session.expiresMs <= Date.now()) {
    throw new ConnectError("access token invalid or expired", Code.Unauthenticated);
  }
  return session.user;
}

/** @param {import("../store.mjs").Store} store @param {Headers} headers @returns {string} */
export function requireUser(store, headers) {
  const user = optionalUser(store, headers);
  if (!user) throw new ConnectError("not signed in", Code.Unauthenticated);
  return user;
}

/** @param {Headers} headers */
export function refreshTokenOf(headers) {
  const header = headers.get("x-refresh-token");
  if (header) return header;
  for (const part of (headers.get("cookie") ?? "").split(";")) {
    const [key, ...value] = part.trim().split("=");
    if (key === REFRESH_COOKIE) return value.join("=");
  }
  return "";
}

/** @param {string} value an empty value clears the cookie */
export function refreshCookie(value) {
  const age = value ? 30 * 24 * 3600 : 0;
  return `${REFRESH_COOKIE}=${value}; Path=/; Max-Age=${age}; HttpOnly; SameSite=Lax`;
}
