// The update check as the account menu uses it; absent where the program cannot update itself.
import { useMemo } from "react";
import { useAppUpdate } from "./AppUpdateProvider";

export interface MenuUpdate {
  pending: boolean;
  openDialog(): void;
  checkNow(): Promise<boolean>;
}

export function useSidebarUpdate(): MenuUpdate | undefined {
  const u = useAppUpdate();
  return useMemo(
    () =>
      u.channel === "none"
        ? undefined
        : {
            pending: u.status === "available" || u.status === "ready",
            openDialog: u.openDialog,
            checkNow: async () => (await u.checkNow({ manual: true })).hasUpdate,
          },
    [u.channel, u.status, u.openDialog, u.checkNow],
  );
}
