// Renewing the access token with the refresh token (cookie outside the shell, header inside). The
// call and the service runtime it needs load with the first refresh, not with the first screen.
import { singleFlight } from "./single-flight";

/** Asks the service for a new access token and stores it with its expiry (or none, when it has none). */
export const refreshAccessToken = (): Promise<void> => import("./refresh-call").then((m) => m.refreshAccessToken());

/** One refresh at a time per page: callers during a running refresh share its result. */
export const tokenRefresher = { run: singleFlight(refreshAccessToken) };

/** Refreshes now (sharing a refresh already running). */
export function forceRefreshAccessToken(): Promise<void> {
  return tokenRefresher.run();
}
