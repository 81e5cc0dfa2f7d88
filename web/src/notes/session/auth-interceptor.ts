// Every service call carries the access token: refreshed first when it is about to expire, and
// refreshed once more and the call repeated (marked "X-Retry") when the service rejects it.
import type { Interceptor } from "@connectrpc/connect";
import { Code, ConnectError } from "../api";
import { redirectOnAuthFailure } from "./auth-failure";
import { tokenRefresher } from "./refresh";
import { getAccessToken, isTokenExpiring } from "./token-store";

export const RETRY_HEADER = "X-Retry";

const hasCode = (error: unknown, ...codes: Code[]) => error instanceof ConnectError && codes.includes(error.code);
const endsSession = (error: unknown) => hasCode(error, Code.Unauthenticated, Code.PermissionDenied);

export const authInterceptor: Interceptor = (next) => async (request) => {
  if (getAccessToken() && isTokenExpiring()) {
    try {
      await tokenRefresher.run();
    } catch (error) {
      if (!endsSession(error)) throw error;
      redirectOnAuthFailure();
      throw new ConnectError("Session expired", Code.Unauthenticated);
    }
  }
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
    request.header.set("Authorization", `Bearer ${renewed}`);
    request.header.set(RETRY_HEADER, "true");
    return await next(request);
  } catch (error) {
    if (endsSession(error)) redirectOnAuthFailure();
    throw error;
  }
};
