// While the app is locked no query or mutation runs: the running ones are cancelled and the cache
// is marked offline; once unlocked, its online state follows the browser's again.
import { onlineManager, useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";

export function useLockedQueryCache(locked: boolean): void {
  const queryClient = useQueryClient();
  useEffect(() => {
    if (!locked) return;
    void queryClient.cancelQueries();
    onlineManager.setOnline(false);
    return () => onlineManager.setOnline(typeof navigator === "undefined" ? true : navigator.onLine);
  }, [locked, queryClient]);
}
