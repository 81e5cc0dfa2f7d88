// The token refresh call itself: the service's refresh method on a binary transport of its own,
// without the authentication interceptor.
import { createClient } from "@connectrpc/connect";
import { AuthService, Code, ConnectError, createServiceTransport } from "../api";
import { apiFetch } from "./api-fetch";
import { API_BASE_URL } from "./api-base-url";
import { setAccessToken } from "./token-store";

export const refreshTransport = createServiceTransport({ baseUrl: API_BASE_URL, fetch: apiFetch, format: "binary" });

const refreshClient = createClient(AuthService, refreshTransport);

/** Asks the service for a new access token and stores it with its expiry (or none, when it has none). */
export async function refreshAccessToken(): Promise<void> {
  const answer = await refreshClient.refreshToken({});
  if (!answer.accessToken) throw new ConnectError("Refresh token response missing access token", Code.Internal);
  const expiry = answer.expiresAt
    ? new Date(Number(answer.expiresAt.seconds) * 1000 + Math.round(answer.expiresAt.nanos / 1_000_000))
    : undefined;
  setAccessToken(answer.accessToken, expiry);
}
