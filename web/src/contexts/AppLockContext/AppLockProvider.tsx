// The app lock of this page: the provider that holds its state machine and the hook that reads it.
// Until the stored credential has been read, the page shows one empty layer in the background colour.
import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { APP_LOCK_SIGNED_OUT } from "../../frame/session/app-lock-blob";
import { hashPin, newSaltB64 } from "../../utils/app-lock-crypto";
import { clearBlob, loadBlob, saveBlob } from "../../utils/app-lock-storage";
import { openLockChannel } from "./channel";
import { AppLockController, type AppLockDeps, type AppLockSnapshot, type ConfigureResult, type UnlockResult } from "./controller";
import { localLockState } from "./lock-state";
import { appLockService } from "./service";

/** Raised by the desktop menu's lock-screen action. */
export const DESKTOP_LOCK_SCREEN = "desktop-lock-screen";

export interface AppLockValue extends AppLockSnapshot {
  getCooldownRemainingMs(): number;
  lock(): void;
  unlock(pin: string): Promise<UnlockResult>;
  configurePin(pin: string): Promise<ConfigureResult>;
  clearCredentialAndStorage(): Promise<void>;
}

const AppLockContext = createContext<AppLockValue | null>(null);

const browserDeps: AppLockDeps = {
  storage: { loadBlob, saveBlob, clearBlob },
  service: appLockService,
  lockState: localLockState,
  openChannel: openLockChannel,
  hash: hashPin,
  newSalt: newSaltB64,
  now: () => Date.now(),
};

export function AppLockProvider(props: { children: ReactNode; deps?: AppLockDeps }) {
  const [controller] = useState(() => new AppLockController(props.deps ?? browserDeps));
  const snapshot = useSyncExternalStore(controller.subscribe, controller.getSnapshot);

  useEffect(() => {
    void controller.start();
    return () => controller.stop();
  }, [controller]);

  // The menu's action acts in every window, under the can-lock condition (lock checks the phase).
  useEffect(() => {
    window.addEventListener(DESKTOP_LOCK_SCREEN, controller.lock);
    return () => window.removeEventListener(DESKTOP_LOCK_SCREEN, controller.lock);
  }, [controller]);

  // Sign-out in this page resets this app lock and, through the channel, every other window's.
  useEffect(() => {
    window.addEventListener(APP_LOCK_SIGNED_OUT, controller.endSession);
    return () => window.removeEventListener(APP_LOCK_SIGNED_OUT, controller.endSession);
  }, [controller]);

  const value = useMemo<AppLockValue>(
    () => ({
      ...snapshot,
      getCooldownRemainingMs: controller.getCooldownRemainingMs,
      lock: controller.lock,
      unlock: controller.unlock,
      configurePin: controller.configurePin,
      clearCredentialAndStorage: controller.clearCredentialAndStorage,
    }),
    [snapshot, controller],
  );

  if (!snapshot.hydrated)
    return <div className="app-lock-hydrating" style={{ position: "fixed", inset: 0, background: "var(--background)" }} />;
  return <AppLockContext.Provider value={value}>{props.children}</AppLockContext.Provider>;
}

export function useAppLock(): AppLockValue {
  const value = useContext(AppLockContext);
  if (!value) throw new Error("useAppLock must be used within AppLockProvider");
  return value;
}

/** The can-lock condition: hydrated and unlocked. */
export function useCanLock(): boolean {
  const { hydrated, phase } = useAppLock();
  return hydrated && phase === "unlocked";
}
