// The "Import & Export" section: the import sources with the latest job's line, and the two exports.
import { useEffect, useState } from "react";
import { serviceAccess } from "../../frame/session";
import { toast, serverChineseMessage, useT } from "../../kit";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { isActiveJob, latestImportJob, type ImportJob } from "./import-api";
import { IMPORT_SOURCES, type ImportSourceId } from "./import-sources";
import { ImportDialog } from "./ImportDialog";
import { downloadExport, type ExportKind } from "./export-download";
import "./data-section.css";

function LatestJobLine({ job, onOpen }: { job: ImportJob; onOpen(): void }) {
  const t = useT();
  const ts = job.finishedTs || job.updatedTs;
  const date = ts ? new Date(ts * 1000).toLocaleDateString(undefined, { month: "short", day: "numeric" }) : "";
  const lines: Record<ImportJob["status"], string> = {
    DONE: t("setting.note-import.latest-done", { count: job.processedNotes ?? 0, date }),
    RUNNING: t("setting.note-import.latest-running", {
      done: (job.processedCards ?? 0) + (job.skippedCards ?? 0),
      total: job.totalCards ?? 0,
    }),
    PENDING: t("setting.note-import.phase-queued"),
    FAILED: t("setting.note-import.latest-failed"),
    CANCELED: t("setting.note-import.latest-canceled", { count: job.processedNotes ?? 0 }),
  };
  const line = lines[job.status];
  if (!isActiveJob(job)) return <p className="setting-row-sublabel">{line}</p>;
  return (
    <button type="button" className="setting-row" onClick={onOpen}>
      {job.status === "RUNNING" && <span className="kit-spinner" aria-hidden="true" />}
      {line}
    </button>
  );
}

export function DataExportSection() {
  const t = useT();
  const [latest, setLatest] = useState<ImportJob | null>(null);
  const [open, setOpen] = useState<ImportSourceId>();
  const [exporting, setExporting] = useState<ExportKind>();

  useEffect(() => {
    latestImportJob().then(setLatest, () => undefined);
  }, []);

  async function runExport(kind: ExportKind) {
    if (exporting) return;
    setExporting(kind);
    try {
      const result = await downloadExport(kind, serviceAccess);
      if (result === "saved-to-file") toast.success(t("common.saved"));
      else if (result === "saved-to-album") toast.success(t("setting.data-export-section.saved-to-photos"));
    } catch (e) {
      console.error("[export] download failed", e);
      toast.error(serverChineseMessage(e) ?? t("setting.data-export-section.download-failed"));
    } finally {
      setExporting(undefined);
    }
  }

  return (
    <SectionFrame>
      <SettingGroup title={t("setting.data-export-section.import")}>
        {IMPORT_SOURCES.map((s) => (
          <button key={s.id} type="button" className="setting-row setting-import-source" onClick={() => setOpen(s.id)}>
            <img className="setting-import-icon" src={s.icon} alt="" width={28} height={28} />
            <span className="setting-row-label">{s.name}</span>
            <span className="setting-row-chevron" aria-hidden="true">
              ›
            </span>
          </button>
        ))}
        {latest && <LatestJobLine job={latest} onOpen={() => setOpen(latest.source)} />}
      </SettingGroup>
      <SettingGroup title={t("setting.data-export-section.export")}>
        {(["rarid", "full"] as const).map((kind) => (
          <button
            key={kind}
            type="button"
            className="setting-row"
            disabled={exporting !== undefined}
            data-busy={exporting === kind || undefined}
            onClick={() => void runExport(kind)}
          >
            {exporting === kind && <span className="kit-spinner" aria-hidden="true" />}
            {t(`setting.data-export-section.export-${kind}`)}
          </button>
        ))}
      </SettingGroup>
      {open && <ImportDialog source={open} onClose={() => setOpen(undefined)} onJob={setLatest} />}
    </SectionFrame>
  );
}
