// The update check as components read it, through `useAppUpdate`: the value the provider holds.
import { createContext, useContext } from "react";
import type { UpdateState } from "./controller";

export interface AppUpdateValue extends UpdateState {
  checkNow(options: { manual: boolean }): Promise<{ hasUpdate: boolean }>;
  /** The About button and the menu: opens the dialog, or checks and says whether it is up to date. */
  manualCheck(): Promise<void>;
  startDownload(): Promise<void>;
  cancelDownload(): void;
  applyUpdate(): Promise<void>;
  postpone(): void;
  dismissError(): void;
  openDialog(): void;
  closeDialog(): void;
  /** The phone gate; never set on the desktop. */
  blocked: boolean;
}

export const AppUpdateContext = createContext<AppUpdateValue | null>(null);

export function useAppUpdate(): AppUpdateValue {
  const value = useContext(AppUpdateContext);
  if (!value) throw new Error("useAppUpdate must be used within AppUpdateProvider");
  return value;
}
