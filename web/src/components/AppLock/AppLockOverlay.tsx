// The PIN screen over the whole main window while the app is locked, placed last in the signed-in
// shell, with the lock triggers that belong to that shell (the in-page shortcut) and the query
// cache held offline while locked. The screen holds the page's screen lock: nothing else of the
// page can be reached or read until the unlock.
import { useEffect, useState, type FormEvent } from "react";
import { useAppLock } from "../../contexts/AppLockContext";
import { useAvatarUrl, useCurrentUser } from "../../frame/session";
import { toast, useT } from "../../kit";
import { useShortcut } from "../../shortcuts";
import { ForgotPinPanel } from "./ForgotPinPanel";
import { LockLayer } from "./LockLayer";
import { useLockedQueryCache } from "./useLockedQueryCache";
import "./app-lock.css";

const COOLDOWN_TICK_MS = 250;

/** The remaining cooldown, read at once and every 250 ms while locked. */
function useCooldownMs(locked: boolean, read: () => number): number {
  const [ms, setMs] = useState(() => (locked ? read() : 0));
  useEffect(() => {
    if (!locked) return setMs(0);
    setMs(read());
    const timer = setInterval(() => setMs(read()), COOLDOWN_TICK_MS);
    return () => clearInterval(timer);
  }, [locked, read]);
  return ms;
}

export function AppLockOverlay() {
  const lock = useAppLock();
  const locked = lock.hydrated && lock.phase === "locked";
  useLockedQueryCache(locked);
  useShortcut("global.app-lock", lock.lock, { skipWhenInputFocused: true, enabled: lock.hydrated && lock.phase === "unlocked" });
  return locked ? <PinScreen /> : null;
}

function PinScreen() {
  const t = useT();
  const { unlock, hasCachedHash, getCooldownRemainingMs } = useAppLock();
  const user = useCurrentUser();
  const avatar = useAvatarUrl(user);
  const cooldownMs = useCooldownMs(true, getCooldownRemainingMs);
  const [pin, setPin] = useState("");
  const [visible, setVisible] = useState(false);
  const [busy, setBusy] = useState(false);
  const [forgot, setForgot] = useState(false);
  const name = user?.displayName?.trim() || user?.username || "";
  const coolingDown = cooldownMs > 0;
  const canSubmit = pin.trim().length === 6 && !coolingDown && !busy;

  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!canSubmit) return;
    setBusy(true);
    const result = await unlock(pin);
    setBusy(false);
    if (result.ok) setPin("");
    else if (result.reason === "rate-limited") toast.error(t("app-lock.rate-limited", { seconds: result.retryAfterSeconds }));
    else if (result.reason === "network") toast.error(t("app-lock.network-failed"));
    else if (result.reason === "needs-online") toast.error(t("app-lock.online-required"));
  };

  return (
    <LockLayer className="app-lock-screen" blocking>
      <form className="app-lock-column" onSubmit={(e) => void submit(e)}>
        {avatar ? (
          <img className="app-lock-avatar" src={avatar} alt="" />
        ) : (
          <div className="app-lock-avatar" aria-hidden>
            {[...(name || "?")][0]!.toUpperCase()}
          </div>
        )}
        {name && <p className="app-lock-name">{name}</p>}
        {coolingDown && <p className="app-lock-cooldown">{t("app-lock.cooldown", { seconds: Math.ceil(cooldownMs / 1000) })}</p>}
        <label htmlFor="app-lock-pin-input" className="app-lock-sr-only">
          {t("app-lock.pin-label")}
        </label>
        <div className="app-lock-field">
          <input
            id="app-lock-pin-input"
            type={visible ? "text" : "password"}
            inputMode="numeric"
            autoComplete="one-time-code"
            maxLength={6}
            autoFocus
            value={pin}
            placeholder={t("app-lock.pin-placeholder")}
            disabled={coolingDown}
            onChange={(e) => setPin(e.target.value.replace(/\D/g, "").slice(0, 6))}
          />
          <button type="button" className="app-lock-toggle" onClick={() => setVisible((v) => !v)}>
            {t(visible ? "app-lock.hide-pin" : "app-lock.show-pin")}
          </button>
        </div>
        <button type="submit" className="app-lock-button" data-variant="primary" disabled={!canSubmit}>
          {t("app-lock.unlock")}
        </button>
        {busy && !hasCachedHash && <p className="app-lock-tip">{t("app-lock.first-verify-tip")}</p>}
        <button type="button" className="app-lock-link" onClick={() => setForgot(true)}>
          {t("app-lock.forgot-password")}
        </button>
      </form>
      {forgot && <ForgotPinPanel onCancel={() => setForgot(false)} />}
    </LockLayer>
  );
}
