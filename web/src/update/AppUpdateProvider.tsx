// The update check of this web view: the provider that holds it, renders its dialog and reports its
// errors.
import { useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { checkForUpdate, downloadUpdate, installUpdate, isInShell, restartApp } from "../frame/native";
import { clientPlatform } from "../frame/platform";
import { toast, useT } from "../kit";
import { AppUpdateContext, type AppUpdateValue } from "./app-update-context";
import { AppUpdateController, type UpdateChannel, type UpdateDeps, type UpdateError } from "./controller";
import { localUpdateStore } from "./stored";
import { UpdateDialog } from "./UpdateDialog";

/** Raised by the desktop menu's check-update action. */
export const DESKTOP_CHECK_UPDATE = "desktop-check-update";

export function updateChannel(platform = clientPlatform, inShell = isInShell()): UpdateChannel {
  return platform === "desktop" && inShell ? "shell-updater" : "none";
}

const shellDeps = (): UpdateDeps => ({
  channel: updateChannel(),
  plugin: { check: checkForUpdate, download: downloadUpdate, install: installUpdate, restart: restartApp },
  store: localUpdateStore,
  now: () => Date.now(),
});

const TOAST_KEYS: Record<UpdateError["kind"], string> = {
  "signature-invalid": "app-update.toast.signature-invalid",
  network: "app-update.toast.manual-network",
  "manifest-invalid": "app-update.toast.manifest-invalid",
  "disk-space": "app-update.toast.disk-space",
  unknown: "app-update.toast.unknown",
  "download-failed": "app-update.toast.download-failed",
  "install-failed": "app-update.toast.install-failed",
};
const ALWAYS_SHOWN: ReadonlySet<string> = new Set(["signature-invalid", "manifest-invalid", "disk-space"]);

export function AppUpdateProvider(props: { children: ReactNode; deps?: UpdateDeps }) {
  const t = useT();
  const [controller] = useState(() => new AppUpdateController(props.deps ?? shellDeps()));
  const state = useSyncExternalStore(controller.subscribe, controller.getSnapshot);

  useEffect(() => (state.channel === "none" ? undefined : controller.start()), [controller, state.channel]);

  useEffect(() => {
    const error = state.lastError;
    if (!error) return;
    if (error.kind === "signature-invalid") console.error("[app-update] signature verification failed:", error.message);
    else console.warn(`[app-update] ${error.kind}:`, error.message);
    if (error.manual || ALWAYS_SHOWN.has(error.kind)) toast.error(t(TOAST_KEYS[error.kind]));
    controller.dismissError();
  }, [state.lastError, controller, t]);

  const value = useMemo<AppUpdateValue>(
    () => ({
      ...state,
      checkNow: controller.checkNow,
      async manualCheck() {
        if ((await controller.manualCheck()) === "up-to-date") toast.success(t("app-update.toast.up-to-date"));
      },
      startDownload: controller.startDownload,
      cancelDownload: controller.cancelDownload,
      applyUpdate: controller.applyUpdate,
      postpone: controller.postpone,
      dismissError: controller.dismissError,
      openDialog: controller.openDialog,
      closeDialog: controller.closeDialog,
      blocked: false,
    }),
    [state, controller, t],
  );

  useEffect(() => {
    const onEvent = () => void value.manualCheck();
    window.addEventListener(DESKTOP_CHECK_UPDATE, onEvent);
    return () => window.removeEventListener(DESKTOP_CHECK_UPDATE, onEvent);
  }, [value]);

  return (
    <AppUpdateContext.Provider value={value}>
      {props.children}
      <UpdateDialog />
    </AppUpdateContext.Provider>
  );
}
