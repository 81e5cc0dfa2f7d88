// The session with the note service: its address, the fetch and transports every request goes
// through, the access token with its refresh, and the end of a rejected session. The service
// clients live in ./clients; code that comes with the first screen reaches them through `loadClients`.
export { API_BASE_URL, API_ORIGIN, resolveFileUrl } from "./api-base-url";
export { apiFetch } from "./api-fetch";
export { CLIENT_VERSION } from "./client-headers";
export {
  adoptNativeToken,
  authHeaders,
  clearAccessToken,
  dropAccessTokenCopy,
  forgetAccessToken,
  getAccessToken,
  isTokenExpiring,
  sessionMark,
  setAccessToken,
} from "./token-store";
export { mirrorTokenToShell, readRefreshToken } from "./native-store";
export { forceRefreshAccessToken, refreshAccessToken, tokenRefresher } from "./refresh";
export { loadClients } from "./load-clients";
export { AUTH_SESSION_REJECTED, redirectOnAuthFailure, signInLocation } from "./auth-failure";
