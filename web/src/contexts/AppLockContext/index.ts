// The app lock: its provider and hook.
export { AppLockProvider, useAppLock, useCanLock, DESKTOP_LOCK_SCREEN, type AppLockValue } from "./AppLockProvider";
export type { AppLockPhase, UnlockResult, UnlockReason, ConfigureResult, ConfigureReason } from "./controller";
export type { Credential, CredentialV1, CredentialV2 } from "./credential";
