// Ending a session the service no longer accepts: the token goes, every listener hears of it, and
// the page moves to the sign-in route unless it is a page that stays where it is.
import { ROUTES } from "../../../kit/routes";
import { isInShell } from "../../native";
import { forgetAccessToken } from "./token-store";

/** The window event raised when the session is rejected. */
export const AUTH_SESSION_REJECTED = "auth-session-rejected";

/** Routes that stay put when the session ends: sign-in, quick memo and note windows. */
const STAYING_ROUTES = [ROUTES.AUTH, "/quick-memo", "/note-window/"];

/** The current route: the hash without "#" ("/" for a bare "#"), else the path. */
export function currentRoute(location: Pick<Location, "hash" | "pathname">): string {
  if (location.hash) return location.hash.slice(1) || "/";
  return location.pathname;
}

/** Where the page goes to sign in: the hash route inside the shell, with hash routing or from a file, else the path. */
export function signInLocation(location: Pick<Location, "hash" | "protocol">, inShell: boolean): string {
  const hashRouting = location.hash !== "" || inShell || location.protocol === "file:";
  return hashRouting ? `#${ROUTES.AUTH}` : ROUTES.AUTH;
}

export function redirectOnAuthFailure(): void {
  const route = currentRoute(window.location);
  void forgetAccessToken();
  window.dispatchEvent(new Event(AUTH_SESSION_REJECTED));
  if (STAYING_ROUTES.some((prefix) => route.startsWith(prefix))) return;
  window.location.replace(signInLocation(window.location, isInShell()));
}
