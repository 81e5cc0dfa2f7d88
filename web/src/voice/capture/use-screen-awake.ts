// Keeps the screen on while the overlay records: nothing on the desktop; elsewhere, where the page
// offers a screen wake lock, one is held (asked again each time the page becomes visible, since
// the page loses it when hidden) and released at the end.
import { useEffect } from "react";
import { clientPlatform } from "../../frame/platform";

export function useScreenAwake(active: boolean): void {
  useEffect(() => {
    if (!active || clientPlatform === "desktop" || !("wakeLock" in navigator)) return;
    let lock: WakeLockSentinel | null = null;
    let ended = false;
    const request = () =>
      navigator.wakeLock.request("screen").then(
        (next) => (ended ? void next.release() : void (lock = next)),
        (error: unknown) => console.warn("[wake-lock] request failed:", error),
      );
    const onVisible = () => document.visibilityState === "visible" && void request();
    void request();
    document.addEventListener("visibilitychange", onVisible);
    return () => {
      ended = true;
      document.removeEventListener("visibilitychange", onVisible);
      void lock?.release();
    };
  }, [active]);
}
