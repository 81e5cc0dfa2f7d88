// Client state of the frame: the query cache, the storage keys, the start-up caches and the view settings.
export * from "./query-client";
export * from "./user-keys";
export * from "./startup-cache";
export * from "./view-settings";
export { ViewProvider, useView, type ViewValue, type PreviewState } from "./ViewProvider";
