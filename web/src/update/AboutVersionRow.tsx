// The version row of the About settings section: the installed version and the manual check.
import { useEffect, useState } from "react";
import { useInstance } from "../frame/session";
import { clientPlatform, nativeAppVersion } from "../frame/platform";
import { useT } from "../kit";
import { useAppUpdate } from "./app-update-context";
import "./update.css";

export function AboutVersionRow() {
  const t = useT();
  const u = useAppUpdate();
  const instance = useInstance();
  const [native, setNative] = useState<string | undefined>();
  useEffect(() => {
    let live = true;
    void nativeAppVersion().then((v) => live && setNative(v));
    return () => void (live = false);
  }, []);

  const version = native ?? (instance.profile.version || "—");
  const busy = u.status === "checking" || u.status === "downloading";
  const label = busy ? "about.checking" : u.status === "available" || u.status === "ready" ? "about.view-update" : "about.check-update";
  const disabledHint =
    u.channel === "none"
      ? t(clientPlatform === "android" ? "about.check-update-disabled-android" : "about.check-update-disabled-web")
      : undefined;
  return (
    <div className="app-update-about-row">
      <span>{t("about.version")}</span>
      <span className="app-update-about-value">v{version}</span>
      <button
        type="button"
        className="app-update-button"
        disabled={busy || u.channel === "none"}
        title={disabledHint}
        onClick={() => void u.manualCheck()}
      >
        {t(label)}
      </button>
    </div>
  );
}
