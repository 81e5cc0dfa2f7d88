// The quick-memo window learns who is signed in from the shell's token store: once when first shown,
// and again on every focus while nobody is signed in, so a sign-in in main reaches it on the next focus.
import { useEffect, useState } from "react";
import { useAuth } from "../../frame/session";
import { adoptNativeToken } from "../../frame/service/session";

export function useQuickMemoSession(shown: boolean): { ready: boolean } {
  const { initialize, isInitialized, currentUser } = useAuth();
  const [ready, setReady] = useState(false);
  useEffect(() => {
    void adoptNativeToken().finally(() => setReady(true));
  }, []);
  useEffect(() => {
    if (shown && ready) void initialize();
  }, [shown, ready, initialize]);
  const signedOut = shown && ready && isInitialized && !currentUser;
  useEffect(() => {
    if (!signedOut) return;
    const onFocus = () =>
      void adoptNativeToken().then((took) => {
        if (took) void initialize();
      });
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, [signedOut, initialize]);
  return { ready };
}
