// The card of a capture waiting for the user: a draft restored from last time, or one whose save failed.
import { useT } from "../../kit";
import { groupVoiceParagraphs, timelineMatchesText } from "../note/timeline";
import { clockText } from "./capture-text";
import { shownText } from "./CapturePaper";
import type { CaptureSession } from "./use-voice-capture-session";

export function CaptureReceipt({ s }: { s: CaptureSession }) {
  const t = useT();
  const failed = s.errorCode === "save-failed";
  const text = shownText(s);
  const paragraphs = timelineMatchesText(text, s.sentences)
    ? groupVoiceParagraphs(s.sentences, s.marks).map((p) => p.sentences.map((x) => x.text).join(" "))
    : text.split(/\n/).filter((line) => line.trim() !== "");
  return (
    <div className={`voice-receipt${failed ? " is-failed" : ""}`} data-testid="voice-receipt">
      <div className="voice-receipt-head">
        <span className="voice-receipt-icon" aria-hidden="true">
          {failed ? "!" : "●"}
        </span>
        <div>
          <h3>{t(failed ? "voice-capture.receipt-failed-title" : "voice-capture.receipt-restored-title")}</h3>
          <p className="voice-receipt-sub">
            {failed
              ? t("voice-capture.save-failed")
              : `${clockText(s.duration)} · ${t("voice-capture.receipt-sub", { count: s.marks.length })}`}
          </p>
        </div>
      </div>
      <section>
        <h4>{t("voice-capture.receipt-transcript")}</h4>
        {paragraphs.length > 0 ? (
          paragraphs.map((p, n) => <p key={n}>{p}</p>)
        ) : (
          <p className="voice-capture-hint">{t(s.hasAudio ? "voice-capture.audio-only-hint" : "voice-capture.receipt-empty-transcript")}</p>
        )}
      </section>
      <section>
        <h4>{t("voice-capture.receipt-marks")}</h4>
        {s.marks.length > 0 ? (
          <ol className="voice-receipt-marks">
            {s.marks.map((m, n) => (
              <li key={m}>
                {t("voice-capture.receipt-mark-name", { index: n + 1 })} <span>{clockText(m)}</span>
              </li>
            ))}
          </ol>
        ) : (
          <p className="voice-capture-hint">{t("voice-capture.receipt-empty-marks")}</p>
        )}
      </section>
    </div>
  );
}
