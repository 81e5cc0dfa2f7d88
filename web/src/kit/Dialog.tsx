// A centred modal dialog: backdrop, Escape and the close button close it; the screen lock closes it
// and keeps it from opening under the lock.
import { useEffect, useId, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { useScreenLocked } from "./screen-lock";
import { useMediaQuery } from "./viewport";
import { useT } from "./text";

export interface DialogProps {
  open: boolean;
  onClose(): void;
  title?: ReactNode;
  children: ReactNode;
  /** "sheet" slides up from the bottom edge instead of centring. */
  variant?: "dialog" | "sheet";
  /** False: neither Escape nor a click outside closes it (default true). */
  dismissible?: boolean;
  /** False: no close button in the header (default true). */
  closeButton?: boolean;
  /** An extra class of the dialog box (its size). */
  className?: string;
}

export function Dialog({
  open,
  onClose,
  title,
  children,
  variant = "dialog",
  dismissible = true,
  closeButton = true,
  className,
}: DialogProps) {
  const t = useT();
  const titleId = useId();
  const locked = useScreenLocked();
  useEffect(() => {
    if (open && locked) onClose();
  }, [open, locked, onClose]);
  useEffect(() => {
    if (!open || !dismissible) return;
    const onKey = (e: KeyboardEvent) => e.key === "Escape" && onClose();
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [open, onClose, dismissible]);
  if (!open || locked) return null;
  return createPortal(
    <div className="kit-backdrop" data-variant={variant} onMouseDown={(e) => dismissible && e.target === e.currentTarget && onClose()}>
      <div
        className={className ? `kit-dialog ${className}` : "kit-dialog"}
        data-variant={variant}
        role="dialog"
        aria-modal="true"
        aria-labelledby={title ? titleId : undefined}
      >
        <header className="kit-dialog-header">
          {title && <h2 id={titleId}>{title}</h2>}
          {closeButton && (
            <button type="button" className="kit-icon-button" aria-label={t("common.close")} onClick={onClose}>
              ×
            </button>
          )}
        </header>
        <div className="kit-dialog-body">{children}</div>
      </div>
    </div>,
    document.body,
  );
}

/** A bottom sheet on viewports at most 768 px wide, a centred dialog otherwise; follows resizes. */
export function AdaptiveDialog(props: Omit<DialogProps, "variant">) {
  const narrow = useMediaQuery("(max-width: 768px)");
  return <Dialog {...props} variant={narrow ? "sheet" : "dialog"} />;
}
