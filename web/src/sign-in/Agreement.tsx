// The agreement checkbox row, the confirmation dialog, and both together.
import { createPortal } from "react-dom";
import type { MouseEvent } from "react";
import { openExternalLink } from "../frame/platform";
import { useT } from "../kit";
import { PRIVACY_URL, TERMS_URL } from "./links";
import type { AgreementIntent } from "./use-agreement-gate";

/** A link that opens its fixed address outside the application instead of navigating the page. */
function OutsideLink({ href, label }: { href: string; label: string }) {
  const open = (e: MouseEvent) => {
    e.preventDefault();
    e.stopPropagation();
    openExternalLink(href);
  };
  return (
    <a className="signin-link" href={href} onClick={open}>
      {label}
    </a>
  );
}

function PolicyLinks() {
  const t = useT();
  return (
    <>
      <OutsideLink href={TERMS_URL} label={t("privacy-consent.terms-link")} />
      {t("auth.agreement-and")}
      <OutsideLink href={PRIVACY_URL} label={t("privacy-consent.privacy-link")} />
    </>
  );
}

export function AgreementCheckbox({ agreed, onAgreedChange }: { agreed: boolean; onAgreedChange(agreed: boolean): void }) {
  const t = useT();
  return (
    <label className="signin-agreement">
      <input type="checkbox" checked={agreed} onChange={(e) => onAgreedChange(e.target.checked)} />
      <span>
        {t("auth.agreement-prefix")}
        <PolicyLinks />
      </span>
    </label>
  );
}

export interface AgreementDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  onConfirm(): void;
  intent?: AgreementIntent;
}

/** No close box: only "Cancel" (nothing runs) and "Agree and continue". */
export function AgreementDialog({ open, onOpenChange, onConfirm, intent = "generic" }: AgreementDialogProps) {
  const t = useT();
  if (!open) return null;
  return createPortal(
    <div className="kit-backdrop">
      <div className="kit-dialog signin-agreement-dialog" role="alertdialog" aria-modal="true" aria-labelledby="signin-agreement-title">
        <div className="kit-dialog-body">
          <h2 id="signin-agreement-title">{t("auth.agreement-dialog-title")}</h2>
          <p>
            {t("auth.agreement-dialog-prefix")}
            <PolicyLinks />
            {t(intent === "sms" ? "auth.agreement-dialog-sms-note" : "auth.agreement-dialog-end")}
          </p>
          <div className="signin-dialog-actions">
            <button type="button" className="signin-button" data-variant="ghost" onClick={() => onOpenChange(false)}>
              {t("common.cancel")}
            </button>
            <button type="button" className="signin-button" onClick={onConfirm}>
              {t("auth.agreement-confirm")}
            </button>
          </div>
        </div>
      </div>
    </div>,
    document.body,
  );
}

export interface AgreementGateProps {
  agreed: boolean;
  onAgreedChange(agreed: boolean): void;
  showConfirmDialog: boolean;
  onShowConfirmDialogChange(open: boolean): void;
  onConfirmAgree(): void;
  hideCheckbox?: boolean;
  intent?: AgreementIntent;
}

export function AgreementGate(props: AgreementGateProps) {
  return (
    <>
      {!props.hideCheckbox && <AgreementCheckbox agreed={props.agreed} onAgreedChange={props.onAgreedChange} />}
      <AgreementDialog
        open={props.showConfirmDialog}
        onOpenChange={props.onShowConfirmDialogChange}
        onConfirm={props.onConfirmAgree}
        intent={props.intent}
      />
    </>
  );
}
