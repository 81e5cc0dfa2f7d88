// The session as the boot's initialisation gate sees it, from the instance and auth providers.
import { useCallback, useMemo } from "react";
import { adoptNativeToken, getAccessToken } from "../service/session";
import { useAuth } from "./auth-context";
import { useInstance } from "./InstanceProvider";

export interface BootSession {
  /** The instance and the signed-in user are both initialised. */
  initialized: boolean;
  /** An access token is stored. */
  hasAccessToken: boolean;
  /** The signed-in user's resource name, once the user is initialised. */
  signedInUser?: string;
  /** Starts the session; called once per page. */
  initialize(): void;
}

/**
 * A note window first takes the shell's access token when it is newer; then the instance and the
 * signed-in user are initialised together.
 */
export function useBootSession(noteWindow: boolean): BootSession {
  const auth = useAuth();
  const instance = useInstance();
  const { initialize: initAuth } = auth;
  const { initialize: initInstance } = instance;
  const initialize = useCallback(() => {
    void (async () => {
      if (noteWindow) await adoptNativeToken();
      await Promise.all([initInstance(), initAuth()]);
    })();
  }, [noteWindow, initAuth, initInstance]);
  const initialized = auth.isInitialized && instance.isInitialized;
  const signedInUser = auth.isInitialized ? auth.currentUser?.name : undefined;
  const hasAccessToken = getAccessToken() !== undefined;
  return useMemo(
    () => ({ initialized, hasAccessToken, signedInUser, initialize }),
    [initialized, hasAccessToken, signedInUser, initialize],
  );
}
