// Draws the toasts. In the desktop shell: top right, below the window buttons' edge, three at a
// time with a close button; on narrow pages outside it: bottom centre, one at a time. The screen
// lock closes the toasts with an action and keeps new ones from showing.
import { useEffect, useSyncExternalStore } from "react";
import { useMediaQuery } from "./viewport";
import { useScreenLocked } from "./screen-lock";
import { currentToasts, dismissToast, subscribeToasts } from "./toast-store";
import { useT } from "./text";

export function ToastHost({ desktopShell }: { desktopShell: boolean }) {
  const t = useT();
  const all = useSyncExternalStore(subscribeToasts, currentToasts, currentToasts);
  const locked = useScreenLocked();
  useEffect(() => {
    if (locked) for (const toast of all) if (toast.action) dismissToast(toast.id);
  }, [locked, all]);
  const toasts = locked ? all.filter((toast) => !toast.action) : all;
  const narrow = !useMediaQuery("(min-width: 768px)");
  const placement = desktopShell ? "top-right" : narrow ? "bottom" : "top";
  const visible = toasts.slice(-(placement === "bottom" ? 1 : 3));
  const closable = desktopShell || narrow;
  return (
    <div className="kit-toasts" data-placement={placement} aria-live="polite">
      {visible.map((toast) => (
        <div key={toast.id} className="kit-toast" data-kind={toast.kind} role={toast.kind === "error" ? "alert" : "status"}>
          <span>
            {toast.text}
            {toast.description && <small className="kit-toast-description">{toast.description}</small>}
          </span>
          {toast.action && (
            <button
              type="button"
              className="kit-toast-action"
              onClick={() => {
                dismissToast(toast.id);
                toast.action?.run();
              }}
            >
              {toast.action.label}
            </button>
          )}
          {closable && (
            <button type="button" className="kit-toast-close" aria-label={t("common.close")} onClick={() => dismissToast(toast.id)}>
              ×
            </button>
          )}
        </div>
      ))}
    </div>
  );
}
