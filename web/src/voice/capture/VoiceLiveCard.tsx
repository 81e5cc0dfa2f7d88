// The live capture's card over the home list and its pill in the side pane's top bar: both lead back
// to the voice pane while a capture is live.
import { useSearchParams } from "react-router";
import { useT } from "../../kit";
import { badgeKey } from "./capture-state";
import { clockText } from "./capture-text";
import { useLiveVoiceCapture, useVoiceCaptureEntry, type LiveVoiceCapture } from "./VoiceCaptureProvider";
import "./capture.css";

const PREVIEW_CHARS = 80;

/** The open sentence, else the last one, else the transcript's first non-blank line (80 characters). */
export function livePreview(s: Pick<LiveVoiceCapture, "openSentence" | "sentences" | "raw">): string {
  const sentence = s.openSentence?.text || s.sentences.at(-1)?.text;
  if (sentence) return sentence;
  return (s.raw.split("\n").find((line) => line.trim() !== "") ?? "").trim().slice(0, PREVIEW_CHARS);
}

const liveSeconds = (s: LiveVoiceCapture) => (s.phase === "recording" ? s.roundDuration : s.duration);
const pulsing = (s: LiveVoiceCapture) => s.phase === "recording" && !s.isPaused;

export function VoiceLiveCard() {
  const t = useT();
  const s = useLiveVoiceCapture();
  const entry = useVoiceCaptureEntry();
  const [params] = useSearchParams();
  if (!s?.hasLiveCard || !entry) return null;
  const open = params.get("voice") === "1" && !params.has("memo");
  return (
    <button
      type="button"
      className={`voice-live-card${open ? " is-open" : ""}`}
      aria-label={t("voice-capture.live-title")}
      data-testid="voice-live-card"
      onClick={entry.openVoicePane}
    >
      <span className="voice-live-head">
        <strong>{t("voice-capture.live-title")}</strong>
        <span className="voice-live-badge">
          <span className={`voice-dot${pulsing(s) ? " is-live" : ""}`} />
          {t(badgeKey(s))}
        </span>
      </span>
      <span className="voice-live-preview">{livePreview(s) || t("voice-edit.listening")}</span>
      <span className="voice-live-meta">
        {t("voice-capture.live-meta", { duration: clockText(liveSeconds(s)), count: s.marks.length })}
      </span>
    </button>
  );
}

export function VoiceCapturePill() {
  const t = useT();
  const s = useLiveVoiceCapture();
  const entry = useVoiceCaptureEntry();
  if (!s?.hasLiveCard || !entry) return null;
  const badge = badgeKey(s);
  return (
    <button
      type="button"
      className={`voice-pill${s.errorCode === "save-failed" ? " is-failed" : ""}`}
      title={t("voice-capture.strip-back")}
      aria-label={t("voice-capture.strip-back")}
      onClick={entry.openVoicePane}
    >
      <span className={`voice-dot${pulsing(s) ? " is-live" : ""}`} />
      {t("voice-capture.live-title")}
      {badge !== "voice-capture.badge-recording" && <span className="voice-pill-badge">{t(badge)}</span>}
      <span className="voice-pill-time">{clockText(liveSeconds(s))}</span>
    </button>
  );
}
