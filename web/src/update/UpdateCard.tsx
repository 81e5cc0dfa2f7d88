// The card at the bottom of the signed-in sidebar while an update is offered, downloading or ready.
import { useEffect, useState } from "react";
import { useT } from "../kit";
import { useAppUpdate } from "./app-update-context";
import { formatSize } from "./format";
import "./update.css";

const TITLES = {
  available: "app-update.card.available",
  downloading: "app-update.card.downloading",
  ready: "app-update.card.ready",
} as const;

export function UpdateCard() {
  const t = useT();
  const u = useAppUpdate();
  const [dismissed, setDismissed] = useState(false);
  // A later completed check that leaves an update offered brings the card back.
  useEffect(() => {
    if (u.status === "available" && u.lastCheckedAt !== null) setDismissed(false);
  }, [u.status, u.lastCheckedAt]);

  if (dismissed || !u.manifest || !(u.status in TITLES)) return null;
  const status = u.status as keyof typeof TITLES;
  const total = u.progress?.total ?? null;
  const line =
    status === "downloading" && total !== null
      ? `${formatSize(u.progress!.downloaded)} / ${formatSize(total)}`
      : `quilvane ${u.manifest.version} · ${t("app-update.card.click-to-view")}`;
  return (
    <div
      className="app-update-card"
      role="button"
      tabIndex={0}
      onClick={u.openDialog}
      onKeyDown={(e) => e.key === "Enter" && u.openDialog()}
    >
      <div className="app-update-card-text">
        <strong>{t(TITLES[status])}</strong>
        <span>{line}</span>
      </div>
      <button
        type="button"
        className="kit-icon-button"
        aria-label={t("app-update.card.dismiss")}
        title={t("app-update.card.dismiss")}
        onClick={(e) => {
          e.stopPropagation();
          u.postpone();
          setDismissed(true);
        }}
      >
        ×
      </button>
    </div>
  );
}
