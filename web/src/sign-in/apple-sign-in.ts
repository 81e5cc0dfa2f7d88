// Sign in with Apple: which flow the platform offers (the Apple mode), and the flows that yield an
// Apple identity. Only a Mac (and the phone shell) gets a flow; everywhere else the mode is "none".
import { appleLoginDesktop, appleSignIn, isInShell } from "../frame/native";
import { clientPlatform, type ClientPlatform } from "../frame/platform";
import { clearAppleSignInState, consumeAppleSignInState, createAppleSignInState } from "./apple-state";

export type AppleMode = "native" | "desktop-window" | "browser" | "none";

export type AppleOutcome =
  | { kind: "identity"; identityToken: string; givenName?: string | null; familyName?: string | null }
  | { kind: "cancelled" }
  | { kind: "redirected" };

/** Sign in with Apple's authorisation and script hosts (build settings). */
export const APPLE_ID_ORIGIN = __APPLE_ID_ORIGIN__;
export const APPLE_SCRIPT_ORIGIN = __APPLE_SCRIPT_ORIGIN__;
const APPLE_SCRIPT_PATH = "/appleauth/static/jsapi/appleid/1/en_US/appleid.auth.js";
export const APPLE_CALLBACK_PATH = "/auth/apple-callback";

export interface DeviceFacts {
  platform: ClientPlatform;
  inShell: boolean;
  userAgent: string;
  maxTouchPoints?: number;
}

const currentFacts = (): DeviceFacts => ({
  platform: clientPlatform,
  inShell: isInShell(),
  userAgent: typeof navigator === "undefined" ? "" : navigator.userAgent,
  maxTouchPoints: typeof navigator === "undefined" ? 0 : navigator.maxTouchPoints,
});

/** A Mac names itself in the user agent and is not an Apple phone or tablet. */
export function isMacDevice(userAgent: string, maxTouchPoints = 0): boolean {
  const ua = userAgent.toLowerCase();
  const appleMobile = /iphone|ipad|ipod/.test(ua) || (ua.includes("macintosh") && maxTouchPoints > 1);
  return (ua.includes("macintosh") || ua.includes("mac os x")) && !appleMobile;
}

export function appleSignInMode(clientId: string, facts: DeviceFacts = currentFacts()): AppleMode {
  if (facts.platform === "ios") return facts.inShell ? "native" : "none";
  if (!clientId || !isMacDevice(facts.userAgent, facts.maxTouchPoints)) return "none";
  if (facts.platform === "web") return "browser";
  if (facts.platform === "desktop" && facts.inShell) return "desktop-window";
  return "none";
}

/** Where Apple posts its answer: the page's own origin on the web, else the service's web app. */
export function appleFormPostAddress(platform: ClientPlatform = clientPlatform): string {
  const path = "/api/v1/auth/apple/callback";
  return platform === "web" ? new URL(path, document.baseURI).href : `${__WEB_APP_ORIGIN__}${path}`;
}

export function buildAppleAuthorizeUrl({ clientId, redirectUri, state }: { clientId: string; redirectUri: string; state: string }): string {
  const query = new URLSearchParams({
    client_id: clientId,
    redirect_uri: redirectUri,
    response_type: "code id_token",
    response_mode: "form_post",
    scope: "name email",
    state,
  });
  return `${APPLE_ID_ORIGIN}/auth/authorize?${query.toString()}`;
}

interface AppleIdGlobal {
  auth: {
    init(options: { clientId: string; scope: string; redirectURI: string; state: string; usePopup: boolean }): void;
    signIn(): Promise<{
      authorization?: { id_token?: string; state?: string };
      user?: { name?: { firstName?: string; lastName?: string } };
    }>;
  };
}
declare global {
  interface Window {
    AppleID?: AppleIdGlobal;
  }
}

let sdkLoad: Promise<AppleIdGlobal> | undefined;

/** Apple's sign-in script, loaded once for all callers; a failed load is tried again next time. */
export function loadAppleSdk(): Promise<AppleIdGlobal> {
  if (window.AppleID) return Promise.resolve(window.AppleID);
  sdkLoad ??= new Promise<AppleIdGlobal>((resolve, reject) => {
    const script = document.createElement("script");
    script.async = true;
    script.src = `${APPLE_SCRIPT_ORIGIN}${APPLE_SCRIPT_PATH}`;
    const fail = (message: string) => {
      sdkLoad = undefined;
      script.remove();
      reject(new Error(message));
    };
    script.onload = () => (window.AppleID ? resolve(window.AppleID) : fail("apple sdk loaded without AppleID global"));
    script.onerror = () => fail("failed to load apple sdk");
    document.head.appendChild(script);
  });
  return sdkLoad;
}

async function desktopWindowFlow(clientId: string): Promise<AppleOutcome> {
  const state = createAppleSignInState();
  try {
    const answer = await appleLoginDesktop(buildAppleAuthorizeUrl({ clientId, redirectUri: appleFormPostAddress(), state }));
    if (!consumeAppleSignInState(answer.state)) throw new Error("apple sign-in state mismatch");
    return { kind: "identity", identityToken: answer.identityToken, givenName: answer.givenName, familyName: answer.familyName };
  } catch (error) {
    clearAppleSignInState();
    throw error;
  }
}

async function browserFlow(clientId: string, leave: (url: string) => void): Promise<AppleOutcome> {
  const state = createAppleSignInState();
  const redirect = (): AppleOutcome => {
    leave(buildAppleAuthorizeUrl({ clientId, redirectUri: appleFormPostAddress(), state }));
    return { kind: "redirected" };
  };
  let apple: AppleIdGlobal;
  try {
    apple = await loadAppleSdk();
  } catch {
    return redirect();
  }
  try {
    apple.auth.init({
      clientId,
      scope: "name email",
      redirectURI: new URL(APPLE_CALLBACK_PATH, document.baseURI).href,
      state,
      usePopup: true,
    });
    const answer = await apple.auth.signIn();
    const token = answer.authorization?.id_token;
    if (!token || !consumeAppleSignInState(answer.authorization?.state ?? "")) {
      throw new Error("apple sign-in returned no usable identity token");
    }
    const name = answer.user?.name;
    return { kind: "identity", identityToken: token, givenName: name?.firstName, familyName: name?.lastName };
  } catch (error) {
    const code = (error as { error?: unknown } | null)?.error;
    if (code === "popup_blocked_by_browser") return redirect();
    clearAppleSignInState();
    if (code === "popup_closed_by_user" || code === "user_cancelled_authorize") return { kind: "cancelled" };
    throw error;
  }
}

/** Runs the flow of the platform's Apple mode. */
export async function signInWithApple(
  clientId: string,
  leave: (url: string) => void = (url) => window.location.assign(url),
): Promise<AppleOutcome> {
  switch (appleSignInMode(clientId)) {
    case "native": {
      const answer = await appleSignIn();
      return { kind: "identity", identityToken: answer.identityToken, givenName: answer.givenName, familyName: answer.familyName };
    }
    case "desktop-window":
      return desktopWindowFlow(clientId);
    case "browser":
      return browserFlow(clientId, leave);
    default:
      throw new Error(`apple sign-in unavailable on ${clientPlatform}`);
  }
}

export type AppleCallbackParams =
  | { kind: "empty" }
  | { kind: "error"; error: string }
  | { kind: "identity"; identityToken: string; state: string; givenName?: unknown; familyName?: unknown };

/** Reads the callback address: the fragment's pairs replace the query's of the same name. */
export function parseAppleCallbackParams(query: string, fragment: string): AppleCallbackParams {
  const params = new URLSearchParams(query);
  for (const [name, value] of new URLSearchParams(fragment.replace(/^#/, ""))) params.set(name, value);
  if ([...params.keys()].length === 0) return { kind: "empty" };
  const error = params.get("error");
  if (error) return { kind: "error", error };
  const identityToken = params.get("id_token");
  const state = params.get("state");
  if (!identityToken || !state) return { kind: "empty" };
  let name: { firstName?: unknown; lastName?: unknown } | undefined;
  const user = params.get("user");
  if (user) {
    try {
      name = (JSON.parse(user) as { name?: typeof name } | null)?.name;
    } catch {
      name = undefined;
    }
  }
  return { kind: "identity", identityToken, state, givenName: name?.firstName, familyName: name?.lastName };
}
