// The session as downloads of service files need it: the origin, the fetch, the token and its renewal.
import { API_ORIGIN, apiFetch, forceRefreshAccessToken, getAccessToken } from "../service/session";
import type { ServiceAccess } from "../platform/download";

export const serviceAccess: ServiceAccess = {
  origin: API_ORIGIN,
  fetch: apiFetch,
  accessToken: getAccessToken,
  async refreshAccessToken() {
    try {
      await forceRefreshAccessToken();
      return getAccessToken();
    } catch {
      return undefined;
    }
  },
};
