// Binding or changing the phone number: a code sent by text message, then the number and code confirmed.
import { useEffect, useState } from "react";
import { authServiceClient } from "../../frame/service/session/clients";
import { Dialog, errorMessageKey, reportError, toast, useT } from "../../kit";
import { digitsOnly } from "./identity";

const B = "setting.account-binding-section";
export const SMS_COOLDOWN_S = 60;

/** The seconds left of a cooldown started with `start`, counting down once a second. */
export function useCooldown(): [number, () => void] {
  const [left, setLeft] = useState(0);
  useEffect(() => {
    if (left <= 0) return;
    const timer = setTimeout(() => setLeft((s) => s - 1), 1000);
    return () => clearTimeout(timer);
  }, [left]);
  return [left, () => setLeft(SMS_COOLDOWN_S)];
}

export function PhoneDialog({
  open,
  currentPhone,
  onClose,
  onBound,
}: {
  open: boolean;
  currentPhone: string;
  onClose(): void;
  onBound(): void;
}) {
  const t = useT();
  const [phone, setPhone] = useState("");
  const [code, setCode] = useState("");
  const [sent, setSent] = useState(false);
  const [busy, setBusy] = useState(false);
  const [cooldown, startCooldown] = useCooldown();

  const sendCode = async () => {
    setBusy(true);
    try {
      await authServiceClient.sendSmsCode({ phone });
      setSent(true);
      startCooldown();
    } catch (error) {
      reportError(error, toast.error, { context: "Send SMS code" });
    } finally {
      setBusy(false);
    }
  };

  const confirm = async () => {
    setBusy(true);
    try {
      await authServiceClient.bindPhone({ phone, code });
      toast.success(t(`${B}.phone-bound`));
      onBound();
      onClose();
    } catch (error) {
      console.error("Bind phone:", error);
      toast.error(t(errorMessageKey(error, `${B}.phone-bind-failed`)));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog open={open} onClose={onClose} title={t(currentPhone ? `${B}.phone-change` : `${B}.phone-bind`)}>
      <div className="setting-form">
        {currentPhone && (
          <p className="setting-form-note">
            {t(`${B}.phone-current`)}: {currentPhone}
          </p>
        )}
        <label className="setting-field">
          <span>{t(`${B}.phone-new`)}</span>
          <input className="setting-input" inputMode="numeric" value={phone} onChange={(e) => setPhone(digitsOnly(e.target.value, 11))} />
        </label>
        <button
          type="button"
          className="setting-button"
          disabled={phone.length !== 11 || busy || cooldown > 0}
          onClick={() => void sendCode()}
        >
          {cooldown > 0 ? `${cooldown}s` : t(`${B}.get-code`)}
        </button>
        {sent && (
          <label className="setting-field">
            <span>{t(`${B}.code`)}</span>
            <input className="setting-input" inputMode="numeric" value={code} onChange={(e) => setCode(digitsOnly(e.target.value, 6))} />
          </label>
        )}
        <div className="setting-dialog-actions">
          <button
            type="button"
            className="setting-button"
            data-variant="primary"
            disabled={!sent || code.length === 0 || busy}
            onClick={() => void confirm()}
          >
            {t("common.confirm")}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
