// Values fixed when the interface is built (config/build-settings.json).
declare const __API_BASE_URL__: string;
declare const __UPDATE_BASE_URL__: string;
declare const __WEBSITE_URL__: string;
