// The voice capture in the workspace's side pane: a header with the state, the paper with the words as
// they are heard (or a receipt for a draft to save), and the dock with the time, the level timeline and
// the mark, record and pause buttons. Its keys: Escape closes, Space stops, P pauses, M marks.
import { useEffect, useRef, useState } from "react";
import { useT } from "../../kit";
import { clockText } from "./capture-text";
import { voiceErrorKey } from "./capture-state";
import { CaptureConfirm, type ConfirmKind } from "./CaptureConfirm";
import { CaptureDock, CaptureHeader, canMark, ReceiptDock } from "./CaptureFrame";
import { CapturePaper, useSaveSnapshot, useStatusToast, useStickyPaper } from "./CapturePaper";
import { CaptureReceipt } from "./CaptureReceipt";
import { PANE_TEST_ID, useLiveVoiceCapture, type LiveVoiceCapture } from "./VoiceCaptureProvider";
import "./capture.css";

const isTyping = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function VoiceCapturePane() {
  const session = useLiveVoiceCapture();
  return session ? <Pane s={session} /> : null;
}

function Pane({ s }: { s: LiveVoiceCapture }) {
  const t = useT();
  const [confirm, setConfirm] = useState<ConfirmKind | null>(null);
  const [toast, showToast] = useStatusToast();
  const paper = useStickyPaper(s.phase === "recording");
  const snapshot = useSaveSnapshot(s);

  const recording = s.phase === "recording";
  const mark = () => {
    if (!canMark(s)) return;
    s.addMarks([s.roundDuration]);
    showToast(t("voice-capture.marked-toast", { time: clockText(s.roundDuration) }));
  };
  const close = () => {
    if (confirm) return setConfirm(null);
    if (s.phase === "saving" || s.phase === "saved") return;
    if (recording) return setConfirm("recording");
    if (s.phase === "stopped" && (s.raw.trim() !== "" || s.hasAudio || s.marks.length > 0)) return setConfirm("draft");
    s.discard();
  };

  const latest = useRef({ s, confirm, close, mark });
  latest.current = { s, confirm, close, mark };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const { s: now, confirm: open, close: doClose, mark: doMark } = latest.current;
      if (event.key === "Escape") return doClose();
      if (open || isTyping(event.target)) return;
      const key = event.key.toLowerCase();
      if (event.key === " " && now.phase === "recording") {
        event.preventDefault();
        void now.stop();
      } else if (key === "p" && now.phase === "recording") (now.isPaused ? now.resume : now.pause)();
      else if (key === "m") doMark();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const receipt = s.phase === "stopped" && (s.errorCode === "save-failed" || s.restored);
  const failed = s.phase === "empty" || s.phase === "error";
  const mainAction = recording ? s.stop : failed ? s.start : s.phase === "stopped" ? s.save : undefined;

  return (
    <section className="voice-capture-pane" data-testid={PANE_TEST_ID} aria-label={t("voice-capture.title")}>
      <CaptureHeader s={s} backgrounded={false} onClose={close} drag />
      <div className="voice-capture-paper" {...paper}>
        {receipt ? <CaptureReceipt s={s} /> : <CapturePaper s={s} snapshot={snapshot} />}
      </div>
      {s.phase === "stopped" && s.errorCode && !receipt && (
        <p className="voice-capture-error" role="alert">
          {t(voiceErrorKey(s.errorCode))}
        </p>
      )}
      {toast && (
        <p className="voice-capture-toast" role="status">
          {toast}
        </p>
      )}
      {receipt ? (
        <ReceiptDock s={s} onDiscard={s.discard} onSave={() => void s.save()} />
      ) : (
        <CaptureDock
          s={s}
          elapsed={recording ? s.roundDuration : s.duration}
          onMark={mark}
          main={{
            labelKey: recording
              ? "voice-capture.aria-stop"
              : s.phase === "stopped"
                ? "voice-recording.save-note"
                : "voice-capture.aria-start",
            run: mainAction && (() => void mainAction()),
            disabled: s.phase === "saving" || s.phase === "saved" || s.backfilling,
            busy: s.phase === "saving",
            icon: recording ? "■" : failed ? "●" : "✓",
          }}
        />
      )}
      {confirm && (
        <CaptureConfirm
          kind={confirm}
          actions={{
            backfilling: s.backfilling,
            close: () => setConfirm(null),
            leave: s.discard,
            stop: () => void s.stop(),
            save: () => void s.save(),
          }}
        />
      )}
    </section>
  );
}
