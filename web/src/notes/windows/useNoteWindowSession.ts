// A note window follows the shell's token store: at mount, on every focus and whenever it becomes
// visible it takes the shell's token, and signs in again when it had nobody signed in. Signed out,
// it saves what its editors hold (at most 800 ms) and closes itself.
import { useEffect, useRef } from "react";
import { flushEditors } from "../../frame/platform";
import { closeNoteWindow, isInShell } from "../../frame/native";
import { useAuth } from "../../frame/session";
import { adoptNativeToken } from "../../frame/service/session";

const FLUSH_LIMIT_MS = 800;

/** Answers whether the window is signed out (inside the shell, initialised, nobody signed in). */
export function useNoteWindowSession(): boolean {
  const { initialize, isInitialized, currentUser } = useAuth();
  const latest = useRef({ initialize, isInitialized, currentUser });
  latest.current = { initialize, isInitialized, currentUser };
  const inShell = isInShell();

  useEffect(() => {
    if (!inShell) return;
    const adopt = () =>
      void adoptNativeToken().then((took) => {
        const s = latest.current;
        if (took && s.isInitialized && !s.currentUser) void s.initialize();
      });
    const onVisible = () => document.visibilityState === "visible" && adopt();
    adopt();
    window.addEventListener("focus", adopt);
    document.addEventListener("visibilitychange", onVisible);
    return () => {
      window.removeEventListener("focus", adopt);
      document.removeEventListener("visibilitychange", onVisible);
    };
  }, [inShell]);

  const signedOut = inShell && isInitialized && !currentUser;
  const closing = useRef(false);
  useEffect(() => {
    if (!signedOut || closing.current) return;
    closing.current = true;
    void flushEditors(FLUSH_LIMIT_MS).then(() => closeNoteWindow().catch(() => {}));
  }, [signedOut]);
  return signedOut;
}
