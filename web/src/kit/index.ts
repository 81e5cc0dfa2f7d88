// The shared kit every area uses: text lookup, toasts and error reporting, dialogs and sheets,
// menus, page frames, date helpers and route constants.
import "./kit.css";

export { useT, t } from "./text";
export { toast, showToast, dismissToast, TOAST_MS, type Toast, type ToastAction, type ToastKind } from "./toast-store";
export { ToastHost } from "./ToastHost";
export { errorText, errorMessageKey, authErrorMessageKey, serverChineseMessage } from "./errors";
export { reportError, type ReportErrorOptions } from "./report-error";
export { Dialog, AdaptiveDialog, type DialogProps } from "./Dialog";
export { ConfirmDialog, type ConfirmDialogProps } from "./ConfirmDialog";
export { Menu, useDismiss, type MenuItem } from "./Menu";
export { ContextMenu, type ContextMenuProps } from "./ContextMenu";
export { PageFrame } from "./PageFrame";
export * from "./dates";
export { fileSizeText } from "./file-size";
export * from "./routes";
export { Spinner } from "./Spinner";
export { useViewTransitionNavigate } from "./view-transition";
export * from "./storage";
export * from "./storage-keys";
export * from "./viewport";
export { useOverlayBackGuard } from "./overlay-back-guard";
export { installInPageLinks, inPageTarget, LINK_SCOPE_ATTRIBUTE, moveToTarget } from "./in-page-links";
export { grabKeys, installScreenLockGuard, setScreenLock, useScreenLocked, whenScreenUnlocked } from "./screen-lock";
