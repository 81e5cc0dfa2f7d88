// The import dialog: upload an archive, check what it holds, run the import and follow it.
import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { useBreakpoint, AdaptiveDialog, ROUTES, useT } from "../../kit";
import { userKeys } from "../../frame/state";
import { memoKeys, scheduleSync } from "../../notes";
import {
  NoteImportRequestError,
  cancelImportJob,
  importErrorKey,
  isActiveJob,
  latestImportJob,
  readImportJob,
  startImportJob,
  uploadImportArchive,
  type ImportJob,
} from "./import-api";
import { fileRefusal, importSource, type ImportSourceId } from "./import-sources";
import { POLL_MS, finalStep, pendingCards, progressPercent, spaceLeft, type ImportStep } from "./import-steps";
import { sizeText } from "./size-text";

export interface ImportDialogProps {
  source: ImportSourceId;
  onClose(): void;
  onJob(job: ImportJob): void;
}

function extensionOf(filename = "") {
  const name = filename.toLowerCase();
  if (name.endsWith(".enex")) return { badge: ".enex", fallback: "notes.enex" };
  if (name.endsWith(".md") || name.endsWith(".markdown")) return { badge: ".md", fallback: "notes.md" };
  return { badge: ".zip", fallback: "export.zip" };
}

export function ImportDialog({ source: chosen, onClose, onJob }: ImportDialogProps) {
  const t = useT();
  const navigate = useNavigate();
  const wide = useBreakpoint("md");
  const client = useQueryClient();
  const [step, setStep] = useState<ImportStep>("upload");
  const [source, setSource] = useState<ImportSourceId>(chosen);
  const [job, setJobState] = useState<ImportJob>();
  const [error, setError] = useState<string>();
  const [busy, setBusy] = useState(false);
  const [keepCreated, setKeepCreated] = useState(true);
  const [failures, setFailures] = useState(0);
  const [quota, setQuota] = useState({ need: 0, left: 0 });
  const [confirmStop, setConfirmStop] = useState(false);
  const [showUnsupported, setShowUnsupported] = useState(false);
  const refreshed = useRef(new Set<string>());
  const input = useRef<HTMLInputElement>(null);

  const setJob = (next: ImportJob) => {
    setJobState(next);
    onJob(next);
    const final = finalStep(next.status);
    if (final && !refreshed.current.has(next.id)) {
      refreshed.current.add(next.id);
      Promise.all([client.invalidateQueries({ queryKey: memoKeys.lists() }), client.invalidateQueries({ queryKey: userKeys.stats() })])
        .then(() => scheduleSync(0))
        .catch((e: unknown) => console.error("[import] 导入后刷新失败", e));
    }
  };

  useEffect(() => {
    latestImportJob()
      .then((latest) => {
        if (!isActiveJob(latest)) return;
        setSource(latest.source);
        setJob(latest);
        setStep("importing");
      })
      .catch(() => undefined);
    // once per opening
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const jobId = job?.id;
  const active = step === "importing" && isActiveJob(job);
  useEffect(() => {
    if (!active || !jobId) return;
    const timer = setInterval(() => {
      readImportJob(jobId).then(
        (next) => {
          setFailures(0);
          setJob(next);
          const final = finalStep(next.status);
          if (final) setStep(final);
        },
        () => setFailures((n) => n + 1),
      );
    }, POLL_MS);
    return () => clearInterval(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [active, jobId]);

  const info = importSource(source);
  const fail = (e: unknown) => setError(t(importErrorKey(e)));

  async function upload(file: File) {
    const refusal = fileRefusal(source, file.name);
    if (refusal) return setError(t(refusal));
    setError(undefined);
    setBusy(true);
    try {
      setJob(await uploadImportArchive(source, file));
      setStep("precheck");
    } catch (e) {
      if (e instanceof NoteImportRequestError && e.code === "unrecognized_archive") setStep("invalid");
      else fail(e);
    } finally {
      setBusy(false);
    }
  }

  async function start(skipAttachments: boolean) {
    if (!job) return;
    setError(undefined);
    setBusy(true);
    try {
      setJob(await startImportJob(job.id, { keepCreatedTs: keepCreated, skipAttachments }));
      setStep("importing");
    } catch (e) {
      const code = e instanceof NoteImportRequestError ? e.code : "";
      if (code === "storage_quota_exceeded") {
        const q = e as NoteImportRequestError;
        setQuota({ need: job.totalAttachmentBytes ?? 0, left: spaceLeft(q.usedBytes, q.limitBytes) });
        setStep("space");
      } else {
        if (code === "archive_expired") setStep("upload");
        fail(e);
      }
    } finally {
      setBusy(false);
    }
  }

  async function stop() {
    if (!job) return;
    setConfirmStop(false);
    try {
      const next = await cancelImportJob(job.id);
      setJob(next);
      if (next.status === "CANCELED") setStep("stopped");
    } catch (e) {
      fail(e);
    }
  }

  function viewImported() {
    window.dispatchEvent(new Event("close-setting-panel"));
    onClose();
    const uid = job?.firstMemoUid;
    if (!uid) navigate(ROUTES.ROOT);
    else if (wide) navigate(`${ROUTES.ROOT}?memo=${encodeURIComponent(uid)}`, { state: { locateMemo: `rarid/${uid}` } });
    else navigate(`/rarid/${uid}`);
  }

  const title =
    step === "invalid"
      ? source === "markdown"
        ? t("setting.note-import.invalid-markdown")
        : t("setting.note-import.title-invalid", { name: info.name })
      : t(`setting.note-import.title-${step}`, { name: info.name });
  const ext = extensionOf(job?.filename);

  return (
    <AdaptiveDialog open onClose={onClose} title={title}>
      <div className="setting-import" data-step={step}>
        {step === "upload" && (
          <>
            <p>{t("setting.note-import.drop")}</p>
            <p className="setting-row-sublabel">{t(`setting.note-import.how-${source}`)}</p>
            <input
              ref={input}
              type="file"
              hidden
              accept={info.accept}
              aria-label={t("setting.note-import.pick")}
              onChange={(e) => {
                const file = e.target.files?.[0];
                e.target.value = "";
                if (file) void upload(file);
              }}
            />
            <button
              type="button"
              className="setting-button"
              data-busy={busy || undefined}
              disabled={busy}
              onClick={() => input.current?.click()}
            >
              {busy ? t("setting.note-import.reading") : t("setting.note-import.pick")}
            </button>
          </>
        )}
        {step === "precheck" && job && (
          <>
            <p>
              <span className="setting-import-badge">{ext.badge}</span> {job.filename || ext.fallback} · {sizeText(job.archiveSize ?? 0)} ·{" "}
              {t("setting.note-import.just-read")}
            </p>
            <dl className="setting-import-counts">
              {(["notes", "cards", "tags", "images"] as const).map((k) => (
                <div key={k}>
                  <dt>{t(`setting.note-import.count-${k}`)}</dt>
                  <dd>{job[`total${k[0].toUpperCase()}${k.slice(1)}` as "totalNotes"] ?? 0}</dd>
                </div>
              ))}
            </dl>
            <p>
              {(job.existingCards ?? 0) > 0
                ? t("setting.note-import.existing", { count: job.existingCards })
                : t("setting.note-import.no-duplicates")}
            </p>
            {(job.totalCards ?? 0) > (job.totalNotes ?? 0) && (
              <p>
                {t("setting.note-import.split", {
                  count: job.totalNotes ?? 0,
                  cards: t("setting.note-import.split-cards", { count: job.totalCards ?? 0 }),
                })}
              </p>
            )}
            {(job.totalImages ?? 0) > 0 && (
              <p>
                {t("setting.note-import.images-copied")} · {sizeText(job.totalAttachmentBytes ?? 0)}
              </p>
            )}
            <Unsupported job={job} open={showUnsupported} onToggle={() => setShowUnsupported((v) => !v)} />
            <label>
              <input type="checkbox" checked={keepCreated} onChange={(e) => setKeepCreated(e.target.checked)} />{" "}
              {t("setting.note-import.keep-created")}
            </label>
            <button type="button" className="setting-button" data-variant="primary" disabled={busy} onClick={() => void start(false)}>
              {t("setting.note-import.start", { count: job.totalCards ?? 0 })}
            </button>
          </>
        )}
        {step === "importing" && job && (
          <>
            <p>{job.status === "PENDING" ? t("setting.note-import.phase-queued") : t("setting.note-import.phase-writing")}</p>
            <progress max={100} value={progressPercent(job)} aria-label={`${progressPercent(job)}%`} />
            <p>{progressPercent(job)}%</p>
            <p>{t("setting.note-import.processed", { done: job.processedNotes ?? 0, total: job.totalNotes ?? 0 })}</p>
            {failures > 1 && <p role="status">{t("setting.note-import.connection-lost")}</p>}
            {confirmStop ? (
              <div role="alertdialog">
                <p>{t("setting.note-import.stop-confirm", { count: job.processedCards ?? 0 })}</p>
                <button type="button" className="setting-button" onClick={() => setConfirmStop(false)}>
                  {t("setting.note-import.keep-importing")}
                </button>
                <button type="button" className="setting-button" data-tone="destructive" onClick={() => void stop()}>
                  {t("setting.note-import.stop")}
                </button>
              </div>
            ) : (
              <>
                <button type="button" className="setting-button" onClick={onClose}>
                  {t("setting.note-import.background")}
                </button>
                <button type="button" className="setting-button" onClick={() => setConfirmStop(true)}>
                  {t("setting.note-import.stop")}
                </button>
              </>
            )}
          </>
        )}
        {step === "done" && job && (
          <>
            <p>{t("setting.note-import.done-text", { count: job.processedCards ?? 0 })}</p>
            <p>
              {t("setting.note-import.done-counts", {
                tags: job.totalTags ?? 0,
                images: job.totalImages ?? 0,
                skipped: job.skippedCards ?? 0,
              })}
            </p>
            <Unsupported job={job} open={showUnsupported} onToggle={() => setShowUnsupported((v) => !v)} />
            <button type="button" className="setting-button" onClick={onClose}>
              {t("setting.note-import.import-another")}
            </button>
            <button type="button" className="setting-button" data-variant="primary" onClick={viewImported}>
              {t("setting.note-import.view-imported")}
            </button>
          </>
        )}
        {step === "space" && (
          <>
            <p>{t("setting.note-import.space-text", { need: sizeText(quota.need), left: sizeText(quota.left) })}</p>
            <button
              type="button"
              className="setting-button"
              onClick={() => {
                window.dispatchEvent(new Event("close-setting-panel"));
                onClose();
                navigate(ROUTES.ATTACHMENTS);
              }}
            >
              {t("setting.note-import.manage-attachments")}
            </button>
            <button type="button" className="setting-button" data-variant="primary" disabled={busy} onClick={() => void start(true)}>
              {t("setting.note-import.text-only")}
            </button>
          </>
        )}
        {step === "invalid" && (
          <>
            <p>{t(`setting.note-import.how-${source}`)}</p>
            <button type="button" className="setting-button" onClick={() => setStep("upload")}>
              {t("setting.note-import.choose-another")}
            </button>
          </>
        )}
        {(step === "stopped" || step === "interrupted") && job && (
          <>
            <p>
              {t("setting.note-import.run-counts", {
                written: job.processedCards ?? 0,
                pending: pendingCards(job),
                skipped: job.skippedCards ?? 0,
              })}
            </p>
            <p>{t("setting.note-import.resume-note")}</p>
            <button type="button" className="setting-button" onClick={onClose}>
              {t("setting.note-import.later")}
            </button>
            <button type="button" className="setting-button" data-variant="primary" onClick={() => setStep("upload")}>
              {t("setting.note-import.continue")}
            </button>
          </>
        )}
        {error && (
          <p role="alert" className="setting-import-error">
            {error}
          </p>
        )}
      </div>
    </AdaptiveDialog>
  );
}

function Unsupported({ job, open, onToggle }: { job: ImportJob; open: boolean; onToggle(): void }) {
  const t = useT();
  const files = job.unsupported ?? [];
  if (files.length === 0) return null;
  return (
    <div>
      <button type="button" className="kit-link-button" aria-expanded={open} onClick={onToggle}>
        {t("setting.note-import.unsupported", { count: files.length })}
      </button>
      {open && (
        <ul>
          {files.map((f) => (
            <li key={f}>{f}</li>
          ))}
        </ul>
      )}
    </div>
  );
}
