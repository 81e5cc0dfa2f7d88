// The confirmation over the PIN screen: remove the app lock, sign out and go to the sign-in route.
import { useState } from "react";
import { useAppLock } from "../../contexts/AppLockContext";
import { useAuth } from "../../frame/session";
import { clearLocalStorageExceptRetained, useT } from "../../kit";
import { isInShell } from "../../frame/native";
import { signInLocation } from "../../frame/service/session";

export function ForgotPinPanel({ onCancel }: { onCancel(): void }) {
  const t = useT();
  const { clearCredentialAndStorage } = useAppLock();
  const { logout } = useAuth();
  const [running, setRunning] = useState(false);

  const confirm = async () => {
    setRunning(true);
    try {
      await clearCredentialAndStorage();
      await logout();
      clearLocalStorageExceptRetained();
      window.location.replace(signInLocation(window.location, isInShell()));
    } catch (error) {
      console.warn("[app-lock] clearing the app lock failed:", error);
      setRunning(false);
    }
  };

  return (
    <div className="app-lock-forgot" role="alertdialog" aria-modal="true" aria-labelledby="app-lock-forgot-title">
      <div className="app-lock-forgot-box">
        <h2 id="app-lock-forgot-title">{t("app-lock.forgot-dialog-title")}</h2>
        <p>{t("app-lock.forgot-dialog-description")}</p>
        <div className="app-lock-forgot-buttons">
          <button type="button" className="app-lock-button" disabled={running} onClick={onCancel}>
            {t("common.cancel")}
          </button>
          <button type="button" className="app-lock-button" data-variant="destructive" disabled={running} onClick={() => void confirm()}>
            {t("app-lock.forgot-confirm")}
          </button>
        </div>
      </div>
    </div>
  );
}
