// The update check as the account menu uses it; absent where the program cannot update itself.
import { useMemo } from "react";
import { useAppUpdate } from "./app-update-context";

export interface MenuUpdate {
  pending: boolean;
  /** Opens the dialog, or checks and says what came of it (up to date, or why the check failed). */
  manualCheck(): Promise<void>;
}

export function useSidebarUpdate(): MenuUpdate | undefined {
  const u = useAppUpdate();
  return useMemo(
    () =>
      u.channel === "none"
        ? undefined
        : {
            pending: u.status === "available" || u.status === "ready",
            manualCheck: u.manualCheck,
          },
    [u.channel, u.status, u.manualCheck],
  );
}
