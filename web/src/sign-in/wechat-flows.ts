// The starts of the WeChat flows: a state from the service recorded as the OAuth state, WeChat's
// authorisation addresses, and the WeChat click of the sign-in page with its three paths.
import type { IdentityProvider } from "../frame/service/api";
import { loadClients } from "../frame/service/session";
import { harmonyBridge, isSignInCancelled, wechatIsInstalled, wechatLogin } from "../frame/native";
import { clientPlatform } from "../frame/platform";
import { t, toast } from "../kit";
import { extractIdentityProviderIdFromName } from "./identity-providers";
import { createOAuthState } from "./oauth-state";
import { randomBytes, toHex } from "./pkce";

export const WECHAT_LOGIN_PATH = "/auth/wechat-login";
export const WECHAT_MP_BIND_CALLBACK_PATH = "/auth/wechat-mp-bind";
export const BRIDGE_PATH = "/wechat-oauth-bridge.html";
/** The callback address of every desktop QR login: always on the service's web-app host. */
export const WECHAT_CALLBACK_URL = `${__WEB_APP_ORIGIN__}${WECHAT_LOGIN_PATH}`;
export const WECHAT_BRIDGE_URL = `${__WEB_APP_ORIGIN__}${BRIDGE_PATH}`;
/** The service's official account ("wx" and 16 hexadecimal digits; a build setting). */
export const WECHAT_MP_APP_ID = __WECHAT_MP_APP_ID__;

/** The panel the sign-in page shows in place of its body. */
export type WechatPanelRecord =
  { kind: "desktop"; authUrl: string } | { kind: "web"; appId: string; redirectUri: string; state: string; selfRedirect: boolean };

/** What a navigation to "/auth/wechat-login" with a code carries. */
export interface WechatLoginNavState {
  code: string;
  client?: string;
  state?: string;
}

export type NativeWechatOutcome = { kind: "code"; code: string } | { kind: "not-installed" } | { kind: "cancelled" };

/** The provider's WeChat website application id, when it has one. */
export function wechatWebAppId(provider: IdentityProvider): string | undefined {
  const config = provider.config?.config;
  return config?.case === "wechatConfig" && config.value.webAppId ? config.value.webAppId : undefined;
}

/** WeChat's QR connect page for a website login returning to `redirectUri`. */
export function wechatQrConnectUrl(appId: string, redirectUri: string, state: string): string {
  return (
    `${__WECHAT_OPEN_ORIGIN__}/connect/qrconnect?appid=${appId}&redirect_uri=${encodeURIComponent(redirectUri)}` +
    `&response_type=code&scope=snsapi_login&state=${state}#wechat_redirect`
  );
}

/** WeChat's authorisation page of the official account, returning to "/auth/wechat-mp-bind". */
export function wechatMpAuthorizeUrl(mpAppId: string, state: string): string {
  const redirect = encodeURIComponent(`${__WEB_APP_ORIGIN__}${WECHAT_MP_BIND_CALLBACK_PATH}`);
  return (
    `${__WECHAT_OPEN_ORIGIN__}/connect/oauth2/authorize?appid=${mpAppId}&redirect_uri=${redirect}` +
    `&response_type=code&scope=snsapi_userinfo&state=${state}#wechat_redirect`
  );
}

/** Asks the service for a WeChat OAuth state and records it for the provider. */
export async function issueWechatOAuthState(identityProviderId: number, returnUrl?: string): Promise<string> {
  const { authServiceClient } = await loadClients();
  const { state } = await authServiceClient.createWechatOAuthState({});
  if (!state) throw new Error("server did not issue a wechat oauth state");
  await createOAuthState(identityProviderId, returnUrl, state);
  return state;
}

/** The desktop kind's panel: WeChat's QR page for the native view, returning to the web-app host. */
export async function desktopWechatPanel(provider: IdentityProvider, appId: string, returnUrl?: string): Promise<WechatPanelRecord> {
  const state = await issueWechatOAuthState(extractIdentityProviderIdFromName(provider.name), returnUrl);
  return { kind: "desktop", authUrl: wechatQrConnectUrl(appId, WECHAT_CALLBACK_URL, state) };
}

/**
 * The web kind's panel: in a browser WeChat sends the whole page back itself, elsewhere (and always
 * with `viaBridge`) the code comes through the bridge page.
 */
export async function webWechatPanel(
  provider: IdentityProvider,
  appId: string,
  returnUrl?: string,
  viaBridge = false,
): Promise<WechatPanelRecord> {
  const state = await issueWechatOAuthState(extractIdentityProviderIdFromName(provider.name), returnUrl);
  const web = clientPlatform === "web" && !viaBridge;
  return {
    kind: "web",
    appId,
    redirectUri: web ? new URL(WECHAT_LOGIN_PATH, window.location.href).href : WECHAT_BRIDGE_URL,
    state,
    selfRedirect: !web,
  };
}

const usesNativeLogin = () =>
  clientPlatform === "ios" ||
  clientPlatform === "android" ||
  (clientPlatform === "harmony" && typeof harmonyBridge()?.wechatLogin === "function");

/** The phone's own WeChat login. */
export async function nativeWechatLogin(): Promise<NativeWechatOutcome> {
  if (clientPlatform === "harmony") return harmonyWechatLogin();
  if (clientPlatform !== "ios" && clientPlatform !== "android") throw new Error(`native wechat login unsupported on ${clientPlatform}`);
  if (!(await checkWechatInstalled())) return { kind: "not-installed" };
  try {
    return { kind: "code", code: await wechatLogin() };
  } catch (error) {
    if (isSignInCancelled(error)) return { kind: "cancelled" };
    throw error;
  }
}

export async function checkWechatInstalled(): Promise<boolean> {
  try {
    return Boolean(await wechatIsInstalled());
  } catch {
    return false;
  }
}

interface HarmonyWechatAuth {
  state?: string;
  errCode?: number;
  code?: string;
  errStr?: string;
}

function harmonyWechatLogin(): Promise<NativeWechatOutcome> {
  const login = harmonyBridge()?.wechatLogin;
  if (typeof login !== "function") return Promise.reject(new Error("harmony shell missing wechatLogin"));
  const state = toHex(randomBytes(16));
  return new Promise((resolve, reject) => {
    const onAuth = (event: Event) => {
      const detail = ((event as CustomEvent<HarmonyWechatAuth>).detail ?? {}) as HarmonyWechatAuth;
      if (detail.state !== state) return;
      window.removeEventListener("quilvane:wechat-auth", onAuth);
      if (detail.errCode === -2 || detail.errCode === -4) resolve({ kind: "cancelled" });
      else if (detail.errCode === 0 && detail.code) resolve({ kind: "code", code: detail.code });
      else reject(new Error(detail.errStr || `wechat auth failed (errCode=${detail.errCode})`));
    };
    window.addEventListener("quilvane:wechat-auth", onAuth);
    let started = false;
    try {
      started = login(state);
    } catch (error) {
      console.warn("[native] harmony wechatLogin threw, falling back to QR", error);
    }
    if (!started) {
      window.removeEventListener("quilvane:wechat-auth", onAuth);
      resolve({ kind: "not-installed" });
    }
  });
}

export interface WechatClickHost {
  setPanel(record: WechatPanelRecord): void;
  goToLogin(state: WechatLoginNavState): void;
}

const START_FAILED = "Failed to initiate WeChat sign-in";

async function startWechatWebQr(provider: IdentityProvider, appId: string, host: WechatClickHost): Promise<void> {
  try {
    host.setPanel(await webWechatPanel(provider, appId));
  } catch (error) {
    console.error(START_FAILED, error);
    toast.error(t("auth.error-generic"));
  }
}

/** The WeChat click: the phone's login, the native QR view on the desktop, else WeChat's QR frame. */
export async function startWechatSignIn(provider: IdentityProvider, host: WechatClickHost): Promise<void> {
  const appId = wechatWebAppId(provider);
  if (!appId) {
    toast.error(t("auth.wechat-not-configured"));
    return;
  }
  if (!usesNativeLogin() && clientPlatform !== "desktop") return startWechatWebQr(provider, appId, host);
  try {
    if (clientPlatform === "desktop") {
      host.setPanel(await desktopWechatPanel(provider, appId));
      return;
    }
    const outcome = await nativeWechatLogin();
    if (outcome.kind === "not-installed") return startWechatWebQr(provider, appId, host);
    if (outcome.kind === "code") host.goToLogin({ code: outcome.code });
  } catch (error) {
    console.error(START_FAILED, error);
    toast.error(t("auth.wechat-sign-in-failed"));
  }
}
