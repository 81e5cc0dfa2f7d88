// The frame both capture views share: the header with the close button, the title and the state,
// and the dock with the elapsed time, the level timeline and the mark, main and pause buttons, or
// the receipt's Discard and Save.
import type { ReactNode } from "react";
import { useT } from "../../kit";
import { dockTimeText } from "./capture-text";
import { voiceStateLabelKey } from "./capture-state";
import { RecorderTimeline } from "./RecorderTimeline";
import type { CaptureSession } from "./use-voice-capture-session";

const live = (s: CaptureSession) => s.phase === "recording" && !s.isPaused;

export function CaptureHeader({
  s,
  backgrounded,
  onClose,
  drag,
}: {
  s: CaptureSession;
  backgrounded: boolean;
  onClose(): void;
  drag?: boolean;
}) {
  const t = useT();
  const label = voiceStateLabelKey(s.phase, {
    interrupted: s.interrupted,
    restored: s.restored,
    backgrounded,
    backfilling: s.backfilling,
    paused: s.isPaused,
  });
  return (
    <header className="voice-capture-header" data-shell-drag-region={drag || undefined}>
      <button type="button" className="voice-capture-close" aria-label={t("voice-recording.aria-close")} onClick={onClose}>
        ×
      </button>
      <h2 className="voice-capture-title">{t("voice-capture.title")}</h2>
      <span className="voice-capture-state" data-phase={s.phase}>
        <span className={`voice-dot${live(s) ? " is-live" : ""}`} />
        {t(label)}
      </span>
    </header>
  );
}

export interface MainButton {
  labelKey: string;
  run?(): void;
  disabled: boolean;
  busy: boolean;
  icon: ReactNode;
}

/** The mark button adds a mark only while recording, not paused and not filling in text. */
export const canMark = (s: CaptureSession) => live(s) && !s.backfilling;

export function CaptureDock({ s, elapsed, main, onMark }: { s: CaptureSession; elapsed: number; main: MainButton; onMark(): void }) {
  const t = useT();
  const recording = s.phase === "recording";
  return (
    <footer className="voice-capture-dock">
      <span className={`voice-capture-elapsed${s.isPaused ? " is-paused" : ""}`} data-testid="voice-capture-elapsed">
        <span className={`voice-dot${live(s) ? " is-live" : ""}`} />
        {dockTimeText(elapsed)}
      </span>
      <RecorderTimeline stream={s.mediaStream} paused={s.isPaused || !recording} elapsed={elapsed} marks={s.marks} />
      <div className="voice-capture-buttons">
        <button type="button" aria-label={t("voice-capture.aria-mark")} disabled={!canMark(s)} onClick={onMark}>
          ⚑
        </button>
        <button
          type="button"
          className="voice-capture-main"
          aria-label={t(main.labelKey)}
          aria-busy={main.busy || undefined}
          disabled={main.disabled || !main.run}
          onClick={main.run}
        >
          {main.busy ? <span className="voice-spinner" aria-hidden="true" /> : main.icon}
        </button>
        <button
          type="button"
          aria-label={t(s.isPaused ? "voice-recording.aria-resume" : "voice-recording.aria-pause")}
          disabled={!recording || s.backfilling}
          onClick={s.isPaused ? s.resume : s.pause}
        >
          {s.isPaused ? "▶" : "❚❚"}
        </button>
      </div>
    </footer>
  );
}

export function ReceiptDock({ s, onDiscard, onSave }: { s: CaptureSession; onDiscard(): void; onSave(): void }) {
  const t = useT();
  return (
    <footer className="voice-capture-dock is-receipt">
      <button type="button" onClick={onDiscard}>
        {t("voice-capture.receipt-discard")}
      </button>
      <button type="button" className="is-primary" onClick={onSave}>
        {t(s.errorCode === "save-failed" ? "voice-capture.receipt-retry" : "voice-capture.receipt-save")}
      </button>
    </footer>
  );
}
