// The voice capture in the workspace's side pane: a header with the state, the paper with the words as
// they are heard (or a receipt for a draft to save), and the dock with the time, the level timeline and
// the mark, record and pause buttons. Its keys: Escape closes, Space stops, P pauses, M marks.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useT } from "../../kit";
import type { TimelineSentence } from "../pending/voice-timeline";
import { clockText, dockTimeText } from "./capture-text";
import { voiceErrorKey, voiceStateLabelKey } from "./capture-state";
import { CaptureConfirm, type ConfirmKind } from "./CaptureConfirm";
import { CaptureReceipt } from "./CaptureReceipt";
import { RecorderTimeline } from "./RecorderTimeline";
import { PANE_TEST_ID, useLiveVoiceCapture, type LiveVoiceCapture } from "./VoiceCaptureProvider";
import { VoicePaper } from "../note/VoicePaper";
import { timelineMatchesText } from "../note/timeline";
import "./capture.css";

interface Snapshot {
  text: string;
  sentences: TimelineSentence[];
  marks: number[];
  hasAudio: boolean;
}

const TOAST_MS = 1400;
const STICK_PX = 40;

const isTyping = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function VoiceCapturePane() {
  const session = useLiveVoiceCapture();
  return session ? <Pane s={session} /> : null;
}

function Paragraphs({ text }: { text: string }) {
  return (
    <>
      {text
        .split(/\n+/)
        .filter((line) => line.trim() !== "")
        .map((line, n) => (
          <p key={n}>{line}</p>
        ))}
    </>
  );
}

function useStatusToast(): [string, (text: string) => void] {
  const [text, setText] = useState("");
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [
    text,
    (next) => {
      clearTimeout(timer.current);
      setText(next);
      timer.current = setTimeout(() => setText(""), TOAST_MS);
    },
  ];
}

function Pane({ s }: { s: LiveVoiceCapture }) {
  const t = useT();
  const [confirm, setConfirm] = useState<ConfirmKind | null>(null);
  const [toast, showToast] = useStatusToast();
  const paper = useRef<HTMLDivElement>(null);
  const stick = useRef(true);

  // What is being saved stays on screen until the session is idle again.
  const snapshot = useRef<Snapshot | null>(null);
  if (s.phase === "saving" && !snapshot.current)
    snapshot.current = { text: s.raw, sentences: s.sentences, marks: s.marks, hasAudio: s.hasAudio };
  if (s.phase !== "saving" && s.phase !== "saved") snapshot.current = null;

  const recording = s.phase === "recording";
  const canMark = recording && !s.isPaused && !s.backfilling;
  const mark = () => {
    if (!canMark) return;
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

  // The paper follows the words while recording, unless the user scrolled away from the end.
  useEffect(() => {
    const element = paper.current;
    if (element && recording && stick.current) element.scrollTop = element.scrollHeight;
  });

  const receipt = s.phase === "stopped" && (s.errorCode === "save-failed" || s.restored);
  const label = t(
    voiceStateLabelKey(s.phase, {
      interrupted: s.interrupted,
      restored: s.restored,
      backgrounded: false,
      backfilling: s.backfilling,
      paused: s.isPaused,
    }),
  );

  let body: ReactNode;
  if (receipt) body = <CaptureReceipt s={s} />;
  else if (snapshot.current) {
    const snap = snapshot.current;
    body =
      snap.text.trim() === "" ? (
        <p className="voice-capture-hint">{t("voice-capture.audio-only-hint")}</p>
      ) : timelineMatchesText(snap.text, snap.sentences) ? (
        <VoicePaper sentences={snap.sentences} marks={snap.marks} />
      ) : (
        <Paragraphs text={snap.text} />
      );
  } else if (s.phase === "empty" || s.phase === "error")
    body = <p className="voice-capture-hint">{s.phase === "error" ? t(voiceErrorKey(s.errorCode)) : t("voice-capture.empty-hint")}</p>;
  else if (s.phase === "idle" || recording) {
    const heard = s.raw !== "" || s.interim !== "" || s.marks.length > 0 || s.openSentence !== null || s.sentences.length > 0;
    body = !heard ? (
      <p className="voice-capture-hint">{t(s.backfilling ? "voice-capture.backfilling" : "voice-edit.listening")}</p>
    ) : s.sentences.length > 0 || s.openSentence ? (
      <VoicePaper sentences={s.sentences} unfinished={s.openSentence ?? undefined} marks={s.marks} />
    ) : (
      <>
        <Paragraphs text={s.raw} />
        {s.interim && <p className="voice-capture-interim">{s.interim}</p>}
        <VoicePaper sentences={[]} marks={s.marks} />
      </>
    );
  } else if (s.raw.trim() === "" && s.hasAudio) body = <p className="voice-capture-hint">{t("voice-capture.audio-only-hint")}</p>;
  else body = <Paragraphs text={s.raw} />;

  const mainAction = recording ? s.stop : s.phase === "empty" || s.phase === "error" ? s.start : s.phase === "stopped" ? s.save : undefined;
  const mainBusy = s.phase === "saving" || s.phase === "saved" || s.backfilling;
  const elapsed = recording ? s.roundDuration : s.duration;

  return (
    <section className="voice-capture-pane" data-testid={PANE_TEST_ID} aria-label={t("voice-capture.title")}>
      <header className="voice-capture-header" data-shell-drag-region>
        <button type="button" className="voice-capture-close" aria-label={t("voice-recording.aria-close")} onClick={close}>
          ×
        </button>
        <h2 className="voice-capture-title">{t("voice-capture.title")}</h2>
        <span className="voice-capture-state" data-phase={s.phase}>
          <span className={`voice-dot${recording && !s.isPaused ? " is-live" : ""}`} />
          {label}
        </span>
      </header>
      <div
        className="voice-capture-paper"
        ref={paper}
        onScroll={(e) => {
          const el = e.currentTarget;
          stick.current = el.scrollHeight - el.scrollTop - el.clientHeight <= STICK_PX;
        }}
      >
        {body}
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
        <footer className="voice-capture-dock is-receipt">
          <button type="button" onClick={s.discard}>
            {t("voice-capture.receipt-discard")}
          </button>
          <button type="button" className="is-primary" onClick={() => void s.save()}>
            {t(s.errorCode === "save-failed" ? "voice-capture.receipt-retry" : "voice-capture.receipt-save")}
          </button>
        </footer>
      ) : (
        <footer className="voice-capture-dock">
          <span className={`voice-capture-elapsed${s.isPaused ? " is-paused" : ""}`} data-testid="voice-capture-elapsed">
            <span className={`voice-dot${recording && !s.isPaused ? " is-live" : ""}`} />
            {dockTimeText(elapsed)}
          </span>
          <RecorderTimeline stream={s.mediaStream} paused={s.isPaused || !recording} elapsed={elapsed} marks={s.marks} />
          <div className="voice-capture-buttons">
            <button type="button" aria-label={t("voice-capture.aria-mark")} disabled={!canMark} onClick={mark}>
              ⚑
            </button>
            <button
              type="button"
              className="voice-capture-main"
              aria-label={t(
                recording ? "voice-capture.aria-stop" : s.phase === "stopped" ? "voice-recording.save-note" : "voice-capture.aria-start",
              )}
              disabled={mainBusy || !mainAction}
              onClick={() => void mainAction?.()}
            >
              {s.phase === "saving" ? "…" : recording ? "■" : s.phase === "empty" || s.phase === "error" ? "●" : "✓"}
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
      )}
      {confirm && <CaptureConfirm kind={confirm} s={s} onClose={() => setConfirm(null)} />}
    </section>
  );
}
