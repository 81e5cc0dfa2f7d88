// The narrow layout's voice capture: a full page over the app with a session of its own, which
// starts recording at once. It is saved as soon as the recording stops, and reports the new memo.
// Back and Escape run its close handling: a question while recording or for a stopped capture with
// text or audio, else it closes.
import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { AdaptiveDialog, useOverlayBackGuard, useT } from "../../kit";
import { clockText } from "./capture-text";
import { overlayHint, voiceErrorKey } from "./capture-state";
import { confirmBodyKey, ConfirmButtons, confirmTitleKey, type ConfirmActions, type ConfirmKind } from "./CaptureConfirm";
import { CaptureDock, CaptureHeader, canMark, ReceiptDock } from "./CaptureFrame";
import { CapturePaper, snapshotOf, useSaveSnapshot, useStatusToast, useStickyPaper, type Snapshot } from "./CapturePaper";
import { CaptureReceipt } from "./CaptureReceipt";
import { autoSaves, useAutoSave } from "./use-auto-save";
import { useCaptureOptions } from "./use-capture-options";
import { useScreenAwake } from "./use-screen-awake";
import { useVoiceCaptureSession, type CaptureDeps, type CaptureSession } from "./use-voice-capture-session";
import "./capture.css";

export interface VoiceCaptureOverlayProps {
  /** Starts a capture once, when the session is idle. */
  autoStart: boolean;
  onClose(): void;
  /** Called once with the memo a save created. */
  onSaved(memoName: string): void;
  deps?: Partial<CaptureDeps>;
}

/** The page's scrolling stands still under the overlay. */
function useScrollLock(): void {
  useEffect(() => {
    const body = document.body;
    const before = body.style.overflow;
    body.style.overflow = "hidden";
    return () => void (body.style.overflow = before);
  }, []);
}

function StyleSwitch({ s }: { s: CaptureSession }) {
  const t = useT();
  const chooseNote = () => (s.note || s.polish === "running" ? s.setStyle("note") : void s.polishNow());
  return (
    <div className="voice-style-switch" role="group" aria-label={t("voice-polish.style-group")}>
      <button type="button" aria-pressed={s.style === "raw"} onClick={() => s.setStyle("raw")}>
        {t("voice-polish.style-verbatim")}
      </button>
      <button type="button" aria-pressed={s.style === "note"} onClick={chooseNote}>
        {t("voice-polish.style-note")}
      </button>
    </div>
  );
}

export function VoiceCaptureOverlay({ autoStart, onClose, onSaved, deps }: VoiceCaptureOverlayProps) {
  const t = useT();
  const s = useVoiceCaptureSession(useCaptureOptions(deps));
  const [confirm, setConfirm] = useState<ConfirmKind | null>(null);
  const [toast, showToast] = useStatusToast();
  const paper = useStickyPaper(s.phase === "recording");

  // The overlay takes what it shows while saving when its save is pressed.
  const taken = useRef<Snapshot | null>(null);
  const save = () => {
    taken.current = snapshotOf(s);
    void s.save();
  };
  const snapshot = useSaveSnapshot(s, taken.current);
  useAutoSave(s, save);

  const latest = useRef({ s, onSaved });
  latest.current = { s, onSaved };
  useEffect(() => () => latest.current.s.dispose(), []);

  const started = useRef(false);
  useEffect(() => {
    if (!autoStart || started.current || s.phase !== "idle") return;
    started.current = true;
    void latest.current.s.start();
  }, [autoStart, s.phase]);

  const reported = useRef<string | null>(null);
  useEffect(() => {
    if (s.phase !== "saved" || !s.memoName || reported.current === s.memoName) return;
    reported.current = s.memoName;
    latest.current.onSaved(s.memoName);
  }, [s.phase, s.memoName]);

  const recording = s.phase === "recording";
  useScrollLock();
  useScreenAwake(recording);

  /** Runs the close handling; true while the overlay stays open. */
  const close = (): boolean => {
    if (confirm) return (setConfirm(null), true);
    if (s.phase === "saving" || s.phase === "saved") return true;
    if (recording) return (setConfirm("recording"), true);
    if (s.phase === "stopped" && (s.raw.trim() !== "" || s.hasAudio)) return (setConfirm("draft"), true);
    onClose();
    return false;
  };
  const closeNow = useRef(close);
  closeNow.current = close;
  useOverlayBackGuard(true, () => closeNow.current());
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && closeNow.current();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
  useEffect(() => {
    if (confirm) document.querySelector<HTMLButtonElement>(".voice-overlay-confirm [data-focus]")?.focus();
  }, [confirm]);

  const leave = () => {
    s.discard();
    onClose();
  };
  const mark = () => {
    if (!canMark(s)) return;
    s.addMarks([s.roundDuration]);
    showToast(t("voice-capture.marked-toast", { time: clockText(s.roundDuration) }));
  };

  const receipt = s.phase === "stopped" && (s.errorCode === "save-failed" || s.restored);
  const hint = overlayHint(s, receipt);
  const duration = clockText(s.duration);
  const actions: ConfirmActions = {
    backfilling: s.backfilling,
    close: () => setConfirm(null),
    leave,
    stop: () => void s.stop(),
    save,
  };

  return createPortal(
    <div className="voice-capture-overlay" role="dialog" aria-modal="true" aria-label={t("voice-capture.title")}>
      <CaptureHeader s={s} backgrounded={s.backgrounded} onClose={() => void close()} />
      {hint && (
        <p className="voice-capture-overlay-hint" data-testid="voice-capture-hint">
          {hint.key ? t(hint.key, hint.duration ? { duration } : undefined) : duration}
        </p>
      )}
      {s.phase === "stopped" && s.raw.trim() !== "" && <StyleSwitch s={s} />}
      <div className="voice-capture-paper" {...paper}>
        {receipt ? <CaptureReceipt s={s} /> : <CapturePaper s={s} snapshot={snapshot} bothErrorTexts />}
      </div>
      {s.phase === "stopped" && s.errorCode && !receipt && (
        <p className="voice-capture-error" role="alert">
          {t(voiceErrorKey(s.errorCode))}
        </p>
      )}
      <p className="kit-visually-hidden" aria-live="polite">
        {s.interrupted ? t("voice-recording.interrupted", { duration }) : ""}
      </p>
      {toast && (
        <p className="voice-capture-toast" role="status">
          {toast}
        </p>
      )}
      {receipt ? (
        <ReceiptDock s={s} onDiscard={leave} onSave={save} />
      ) : (
        <CaptureDock
          s={s}
          elapsed={s.roundDuration}
          onMark={mark}
          main={{
            labelKey: recording ? "voice-capture.aria-stop" : "voice-capture.aria-start",
            run: recording ? () => void s.stop() : () => void s.start(),
            disabled: s.phase === "saving" || s.phase === "saved" || s.phase === "stopped" || s.backfilling,
            busy: s.phase === "saving" || s.backfilling || autoSaves(s),
            icon: recording ? "■" : "●",
          }}
        />
      )}
      <AdaptiveDialog
        open={confirm !== null}
        onClose={() => setConfirm(null)}
        title={confirm && t(confirmTitleKey(confirm))}
        closeButton={false}
        className="voice-overlay-confirm"
      >
        {confirm && (
          <>
            <p>{t(confirmBodyKey(confirm))}</p>
            <ConfirmButtons kind={confirm} actions={actions} />
          </>
        )}
      </AdaptiveDialog>
    </div>,
    document.body,
  );
}
