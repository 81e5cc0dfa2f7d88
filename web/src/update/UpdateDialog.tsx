// The update dialog: the offered release with its notes, the running download, the restart.
import { lazy, Suspense } from "react";
import { Dialog, useT } from "../kit";
import { useAppUpdate } from "./app-update-context";
import { formatSize, percentOf, releaseDate } from "./format";
import "./update.css";

const ReleaseNotes = lazy(() => import("./ReleaseNotes"));
const UNKNOWN_TOTAL_WIDTH = 30;

export function UpdateDialog() {
  const t = useT();
  const u = useAppUpdate();
  const version = u.manifest?.version ?? "";
  const shown = u.dialogOpen && u.manifest !== null && ["available", "downloading", "ready"].includes(u.status);
  if (!shown) return null;

  let title: string;
  let subtitle: string;
  let body: React.ReactNode = null;
  let buttons: React.ReactNode;
  if (u.status === "available") {
    title = t("app-update.dialog.available-title", { version });
    subtitle = t("app-update.dialog.available-subtitle", { date: releaseDate(u.manifest!.pubDate) });
    body = (
      <>
        <h3 className="app-update-notes-heading">{t("app-update.dialog.notes-heading")}</h3>
        <div className="app-update-notes">
          {u.manifest!.notes ? (
            <Suspense fallback={null}>
              <ReleaseNotes notes={u.manifest!.notes} />
            </Suspense>
          ) : (
            <p>{t("app-update.dialog.no-notes")}</p>
          )}
        </div>
      </>
    );
    buttons = (
      <>
        <button type="button" className="app-update-button" onClick={() => (u.postpone(), u.closeDialog())}>
          {t("app-update.dialog.postpone")}
        </button>
        <button type="button" className="app-update-button" data-variant="primary" onClick={() => void u.startDownload()}>
          {t("app-update.dialog.update-now")}
        </button>
      </>
    );
  } else if (u.status === "downloading") {
    const downloaded = u.progress?.downloaded ?? 0;
    const total = u.progress?.total ?? null;
    const percent = percentOf(downloaded, total);
    title = t("app-update.dialog.downloading-title", { version });
    subtitle = t("app-update.dialog.downloading-subtitle");
    body = (
      <>
        <p className="app-update-progress-text">
          {formatSize(downloaded)}
          {total !== null && ` / ${formatSize(total)}`}
          {percent !== null && ` · ${percent}%`}
        </p>
        <div className="app-update-bar" role="progressbar" aria-valuenow={percent ?? undefined} aria-valuemin={0} aria-valuemax={100}>
          <div style={{ width: `${percent ?? UNKNOWN_TOTAL_WIDTH}%` }} />
        </div>
        <p className="app-update-hint">{t("app-update.dialog.background-hint")}</p>
      </>
    );
    buttons = (
      <>
        <button type="button" className="app-update-button" onClick={u.cancelDownload}>
          {t("app-update.dialog.cancel")}
        </button>
        <button type="button" className="app-update-button" data-variant="primary" onClick={u.closeDialog}>
          {t("app-update.dialog.background-continue")}
        </button>
      </>
    );
  } else {
    title = t("app-update.dialog.ready-title", { version });
    subtitle = t("app-update.dialog.ready-subtitle");
    buttons = (
      <button type="button" className="app-update-button" data-variant="primary" onClick={() => void u.applyUpdate()}>
        {t("app-update.dialog.restart")}
      </button>
    );
  }

  return (
    <Dialog open onClose={u.closeDialog} title={title} className="app-update-dialog">
      <p className="app-update-subtitle">{subtitle}</p>
      {body}
      <div className="app-update-buttons">{buttons}</div>
    </Dialog>
  );
}
