// Whether the current skin is dark, re-rendering when `data-theme` changes.
import { useSyncExternalStore } from "react";
import { isDarkSkin } from "./theme-catalog";

function subscribe(notify: () => void): () => void {
  const observer = new MutationObserver(notify);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
  return () => observer.disconnect();
}

const snapshot = () => isDarkSkin(document.documentElement.getAttribute("data-theme") ?? "");

export function useIsDarkTheme(): boolean {
  return useSyncExternalStore(subscribe, snapshot, () => false);
}
