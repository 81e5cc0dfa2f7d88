// The audio row of a listed card's attachments: how many recordings the memo carries and, while one
// waits for its transcript, a pulsing dot with "Transcribing" (online) or "Not transcribed yet"
// (offline); otherwise "Not transcribed" when one failed.
import { useSyncExternalStore } from "react";
import { useT } from "../../kit";
import type { Attachment } from "../../notes";

function subscribeOnline(change: () => void) {
  window.addEventListener("online", change);
  window.addEventListener("offline", change);
  return () => {
    window.removeEventListener("online", change);
    window.removeEventListener("offline", change);
  };
}

const useOnline = () => useSyncExternalStore(subscribeOnline, () => navigator.onLine !== false);

export function AudioRow({ recordings }: { recordings: readonly Attachment[] }) {
  const t = useT();
  const online = useOnline();
  if (recordings.length === 0) return null;
  const pending = recordings.some((a) => a.voiceTranscriptPending);
  const failed = !pending && recordings.some((a) => a.voiceTranscriptFailed);
  return (
    <div className="voice-audio-row">
      <span aria-hidden>♪</span>
      <span className="voice-audio-count">{recordings.length}</span>
      {pending && (
        <span className="voice-audio-status" data-pending>
          <span className="voice-live-dot" aria-hidden />
          {t(online ? "voice-edit.transcribing-badge" : "voice-edit.pending-transcript")}
        </span>
      )}
      {failed && <span className="voice-audio-status">{t("voice-edit.transcribe-failed-badge")}</span>}
    </div>
  );
}
