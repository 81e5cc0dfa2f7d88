// The current route path: the hash without "#" under hash routing, else the location's path.
import { useSyncExternalStore } from "react";

function subscribe(notify: () => void): () => void {
  window.addEventListener("hashchange", notify);
  window.addEventListener("popstate", notify);
  return () => {
    window.removeEventListener("hashchange", notify);
    window.removeEventListener("popstate", notify);
  };
}

export function routePath(hashRouting: boolean): string {
  if (!hashRouting) return window.location.pathname;
  return window.location.hash.replace(/^#/, "").split("?")[0] || "/";
}

export function useRoutePath(hashRouting: boolean): string {
  return useSyncExternalStore(
    subscribe,
    () => routePath(hashRouting),
    () => "/",
  );
}
