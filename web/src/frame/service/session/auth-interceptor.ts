// Every service call carries the access token: refreshed first when it is about to expire, and
// refreshed once more and the call repeated (marked "X-Retry") when the service rejects it.
import type { Interceptor } from "@connectrpc/connect";
import { Code, ConnectError } from "../api";
import { redirectOnAuthFailure } from "./auth-failure";
import { tokenRefresher } from "./refresh";
import { getAccessToken, isTokenExpiring, sessionMark } from "./token-store";

export const RETRY_HEADER = "X-Retry";

const hasCode = (error: unknown, ...codes: Code[]) => error instanceof ConnectError && codes.includes(error.code);
const endsSession = (error: unknown) => hasCode(error, Code.Unauthenticated, Code.PermissionDenied);

/**
 * Ends the session a call ran with (its `sessionMark`). A session begun while the call was under way
 * (a sign-in that got as far as storing its refresh token) is not the one the service refused, and stays.
 */
function endSessionOf(mark: string): void {
  if (sessionMark() === mark) redirectOnAuthFailure();
}

export const authInterceptor: Interceptor = (next) => async (request) => {
  const started = sessionMark();
  if (getAccessToken() && isTokenExpiring()) {
    try {
      await tokenRefresher.run();
    } catch (error) {
      if (!endsSession(error)) throw error;
      endSessionOf(started);
      throw new ConnectError("Session expired", Code.Unauthenticated);
    }
  }
  let sent = sessionMark();
  const token = getAccessToken();
  if (token) request.header.set("Authorization", `Bearer ${token}`);

  try {
    return await next(request);
  } catch (error) {
    if (!hasCode(error, Code.Unauthenticated) || request.header.get(RETRY_HEADER) === "true") throw error;
  }

  try {
    await tokenRefresher.run();
    const renewed = getAccessToken();
    if (!renewed) throw new ConnectError("Token refresh succeeded but no token available", Code.Internal);
    sent = sessionMark();
    request.header.set("Authorization", `Bearer ${renewed}`);
    request.header.set(RETRY_HEADER, "true");
    return await next(request);
  } catch (error) {
    if (endsSession(error)) endSessionOf(sent);
    throw error;
  }
};
