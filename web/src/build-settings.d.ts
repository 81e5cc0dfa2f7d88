// Values fixed when the interface is built (config/build-settings.json).
declare const __API_BASE_URL__: string;
declare const __UPDATE_BASE_URL__: string;
declare const __WEBSITE_URL__: string;
/** The https origin of the service's web-app host (WeChat's callback and bridge pages live there). */
declare const __WEB_APP_ORIGIN__: string;
/** WeChat's open-platform host (QR connect, official-account authorisation). */
declare const __WECHAT_OPEN_ORIGIN__: string;
/** WeChat's static resource host (the web login script). */
declare const __WECHAT_SDK_ORIGIN__: string;
/** The page origins the WeChat bridge message may be posted to. */
declare const __WECHAT_SHELL_ORIGINS__: readonly string[];
/** Sign in with Apple's authorisation host. */
declare const __APPLE_ID_ORIGIN__: string;
/** The host of Apple's sign-in script. */
declare const __APPLE_SCRIPT_ORIGIN__: string;
/** The AppID of the service's WeChat official account. */
declare const __WECHAT_MP_APP_ID__: string;
