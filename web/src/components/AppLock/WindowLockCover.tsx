// A window other than main while the app is locked: its page stays behind one plain layer that
// shows no note, until the unlock in the main window reaches it through the lock's channel.
import { useAppLock } from "../../contexts/AppLockContext";
import { useT } from "../../kit";
import { LockLayer } from "./LockLayer";
import "./app-lock.css";

export function WindowLockCover() {
  const t = useT();
  const { hydrated, phase } = useAppLock();
  if (!hydrated || phase !== "locked") return null;
  return (
    <LockLayer className="app-lock-screen app-lock-window-cover">
      <p className="app-lock-name">{t("app-lock.window-locked")}</p>
    </LockLayer>
  );
}
