// Setting, changing or removing this device's app-lock PIN: six masked digits per field, the
// current PIN checked against the stored credential first.
import { useState, useSyncExternalStore } from "react";
import { useAppLock } from "../../../contexts/AppLockContext";
import { Dialog, toast, useT } from "../../../kit";
import { digitsOnly } from "../identity";
import { verifyPin } from "./verify-pin";

export type PinMode = "set" | "change" | "remove";
type Field = "current" | "next" | "confirm";

const S = "setting.app-lock-section";
const FIELDS: Record<PinMode, Field[]> = { set: ["next", "confirm"], change: ["current", "next", "confirm"], remove: ["current"] };
const RATE_LIMIT_S = 60;

function subscribeOnline(listener: () => void) {
  window.addEventListener("online", listener);
  window.addEventListener("offline", listener);
  return () => {
    window.removeEventListener("online", listener);
    window.removeEventListener("offline", listener);
  };
}
const useOnline = () => useSyncExternalStore(subscribeOnline, () => navigator.onLine !== false);

export function PinDialog({ mode, onClose }: { mode: PinMode; onClose(): void }) {
  const t = useT();
  const lock = useAppLock();
  const online = useOnline();
  const [pins, setPins] = useState<Record<Field, string>>({ current: "", next: "", confirm: "" });
  const [busy, setBusy] = useState(false);
  const shown = FIELDS[mode];
  const filled = shown.every((f) => pins[f].length === 6);
  const blockedOffline = mode === "remove" && !online;

  const checkCurrent = async (): Promise<boolean> => {
    if (pins.current.length !== 6) return (void toast.error(t(`${S}.invalid-pin`)), false);
    if (!lock.credential) {
      toast.error(t(`${S}.no-credential`));
      onClose();
      return false;
    }
    const check = await verifyPin(lock.credential, pins.current);
    if (check === "network") toast.error(t("app-lock.network-failed"));
    if (check === "mismatch") toast.error(t(`${S}.incorrect-pin`));
    return check === "match";
  };

  const remove = async () => {
    try {
      await lock.clearCredentialAndStorage();
      toast.success(t(`${S}.removed`));
      onClose();
    } catch (error) {
      console.error("Remove app lock:", error);
      toast.error(t("app-lock.network-failed"));
    }
  };

  const configure = async () => {
    if (pins.next.length !== 6 || pins.confirm.length !== 6) return void toast.error(t(`${S}.invalid-pin`));
    if (pins.next !== pins.confirm) return void toast.error(t(`${S}.pins-mismatch`));
    const result = await lock.configurePin(pins.next);
    if (result.ok) {
      toast.success(t(mode === "set" ? `${S}.saved` : `${S}.updated`));
      onClose();
    } else if (result.reason === "network") toast.error(t("app-lock.network-failed"));
    else if (result.reason === "rate-limited") toast.error(t("app-lock.rate-limited", { seconds: RATE_LIMIT_S }));
    else toast.error(t(`${S}.save-failed`));
  };

  const submit = async () => {
    setBusy(true);
    try {
      if (mode !== "set" && !(await checkCurrent())) return;
      await (mode === "remove" ? remove() : configure());
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog open onClose={() => !busy && onClose()} dismissible={!busy} closeButton={!busy} title={t(`${S}.dialog-${mode}`)}>
      <form
        className="setting-form"
        onSubmit={(e) => {
          e.preventDefault();
          void submit();
        }}
      >
        {shown.map((field) => (
          <label key={field} className="setting-field">
            <span>{t(`${S}.${field}-pin`)}</span>
            <input
              className="setting-input setting-pin-input"
              type="password"
              inputMode="numeric"
              autoComplete="off"
              value={pins[field]}
              onChange={(e) => setPins((p) => ({ ...p, [field]: digitsOnly(e.target.value, 6) }))}
            />
          </label>
        ))}
        <p className="setting-form-note">{t(`${S}.sync-tip`)}</p>
        {blockedOffline && <p className="setting-field-error">{t(`${S}.online-required`)}</p>}
        <div className="setting-dialog-actions">
          <button
            type="submit"
            className="setting-button"
            data-variant={mode === "remove" ? "destructive" : "primary"}
            disabled={!filled || busy || blockedOffline}
          >
            {t(mode === "remove" ? `${S}.remove` : "common.save")}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
