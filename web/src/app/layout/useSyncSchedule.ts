// A sync cycle 3 s after the signed-in shell appears, and at once whenever the page becomes visible.
import { useEffect } from "react";
import { scheduleSync } from "../../notes/sync";

const FIRST_CYCLE_MS = 3_000;

export function useSyncSchedule(): void {
  useEffect(() => {
    scheduleSync(FIRST_CYCLE_MS);
    const onVisible = () => document.visibilityState === "visible" && scheduleSync(0);
    document.addEventListener("visibilitychange", onVisible);
    return () => document.removeEventListener("visibilitychange", onVisible);
  }, []);
}
