// The pages under "/auth", and the OAuth state store that the other sign-in flows share.
export { SignInPage } from "./SignInPage";
export { AdminSignIn } from "./AdminSignIn";
export { SignUp } from "./SignUp";
export { AuthCallback } from "./AuthCallback";
export { createOAuthState, consumeOAuthState } from "./oauth-state";
export { AppleCallback } from "./AppleCallback";
export { WeChatLoginCallback } from "./WeChatLoginCallback";
export { WeChatBindCallback, WeChatMPBind, WeChatMPBindCallback } from "./WeChatBindPages";
export { WeChatQrPanel } from "./WeChatQrPanel";
export {
  desktopWechatPanel,
  webWechatPanel,
  wechatWebAppId,
  checkWechatInstalled,
  nativeWechatLogin,
  type WechatPanelRecord,
} from "./wechat-flows";
export { extractIdentityProviderIdFromName, isWechatProvider } from "./identity-providers";
