// WeChat's web login script: loaded once for all panels; a failed load is tried again by the next.

export const WX_CONTAINER_ID = "wechat-qr-container";
const WX_LOGIN_PATH = "/connect/zh_CN/htmledition/js/wxLogin.js";

export type WxLoginGlobal = new (options: Record<string, unknown>) => unknown;
declare global {
  interface Window {
    WxLogin?: WxLoginGlobal;
  }
}

let wxLoginSdkPromise: Promise<void> | undefined;

/** Resolves with `WxLogin` (absent when the script did not define it); rejects when it cannot load. */
export async function loadWxLoginSdk(): Promise<WxLoginGlobal | undefined> {
  if (window.WxLogin) return window.WxLogin;
  wxLoginSdkPromise ??= new Promise<void>((resolve, reject) => {
    const script = document.createElement("script");
    script.async = true;
    script.src = `${__WECHAT_SDK_ORIGIN__}${WX_LOGIN_PATH}`;
    script.onload = () => resolve();
    script.onerror = () => {
      wxLoginSdkPromise = undefined;
      reject(new Error("Failed to load WeChat login SDK"));
    };
    document.head.appendChild(script);
  });
  await wxLoginSdkPromise;
  return window.WxLogin;
}
