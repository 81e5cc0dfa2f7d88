// The router: the route tree with its guards, the root element, the header layout of each route,
// the navigation sections and the memo filter of the address.
export { createAppRouter, usesHashHistory } from "./create-router";
export { APP_ROUTES } from "./routes";
export { App } from "./App";
export { RequireSignIn, RequireActiveAccount } from "./guards";
export { LazyPage } from "./LazyPage";
export { NotFound } from "./NotFound";
export { PermissionDenied } from "./PermissionDenied";
export { memoPath } from "./MemoDetailRedirect";
export { routeLayoutConfig, type RouteLayout } from "./layout-config";
export * from "./navigation";
