// Desktop sign-in windows: the WeChat QR view embedded over the sign-in card, Apple in a window.
import { invoke } from "./bridge";

export interface EmbedRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export const wechatLoginDesktopEmbed = (authUrl: string, rect: EmbedRect, backgroundColor: string) =>
  invoke<{ code: string; state: string }>("wechat_login_desktop_embed", { authUrl, ...rect, backgroundColor });
export const moveWechatLoginEmbed = (x: number, y: number) => invoke<null>("move_wechat_login_embed", { x, y });
export const closeWechatLoginEmbed = () => invoke<null>("close_wechat_login_embed");
export const appleLoginDesktop = (authUrl: string) =>
  invoke<{ identityToken: string; state: string; givenName: string; familyName: string }>("apple_login_desktop", {
    authUrl,
  });

/** A sign-in failure that means the user closed the window. */
export function isSignInCancelled(error: unknown): boolean {
  const text = typeof error === "string" ? error : error instanceof Error ? error.message : "";
  return text.includes("USER_CANCELLED") || text.toLowerCase().includes("cancel");
}

/** Phone shells only: the phone's own logins. On the desktop both refuse. */
export const wechatIsInstalled = () => invoke<boolean>("wechat_is_installed");
export const wechatLogin = () => invoke<string>("wechat_login");
export const appleSignIn = () => invoke<{ identityToken: string; givenName?: string | null; familyName?: string | null }>("apple_sign_in");
