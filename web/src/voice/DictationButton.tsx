// The composer's dictation button: records while pressed on, shows the words as they are heard, and
// at the stop writes the transcript into the composer and adds the recording to its pending files,
// with the transcript, or marked for a later transcription when none could be had.
import { useRef, useState } from "react";
import "./voice.css";
import type { ComposerToolProps } from "../notes";
import { toast, useT } from "../kit";
import type { RecordedAudio } from "./recorded-audio";
import { useStopWhenInterrupted } from "./use-stop-when-interrupted";
import { useVoiceRecorder } from "./use-voice-recorder";

const clock = (seconds: number) => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;

/** The text with the dictated words after a blank line (alone when the text is blank). */
export function appendDictation(content: string, words: string): string {
  const text = content.trimEnd();
  return text ? `${text}\n\n${words}` : words;
}

export function DictationButton({ editor, addLocalFile, saving }: ComposerToolProps) {
  const t = useT();
  const [interim, setInterim] = useState("");
  const audio = useRef<RecordedAudio | null>(null);
  const recorder = useVoiceRecorder({
    onInterimText: setInterim,
    onAudioFile: (recorded) => (audio.current = recorded),
    onError: (error) => toast.error(error.message),
    onTranscript: (text, meta) => {
      const recorded = audio.current;
      audio.current = null;
      setInterim("");
      if (text) editor.setContent(appendDictation(editor.getContent(), text));
      if (!recorded) return;
      URL.revokeObjectURL(recorded.previewUrl);
      addLocalFile(recorded.file, {
        ...(meta.transcribeFailed ? { pendingTranscript: true } : text ? { voiceTranscript: text } : {}),
        voiceDurationSeconds: recorded.voiceDurationSeconds,
      });
    },
  });
  const { isRecording, finalizing, duration } = recorder.state;
  useStopWhenInterrupted(recorder);

  return (
    <span className="voice-dictation">
      {isRecording && (
        <span className="voice-dictation-live" aria-live="polite" data-testid="dictation-live">
          {interim || t("voice.listening")}
        </span>
      )}
      <button
        type="button"
        className={`voice-dictation-button${isRecording ? " is-recording" : ""}`}
        aria-pressed={isRecording}
        disabled={saving || finalizing}
        onClick={() => void (isRecording ? recorder.stop() : recorder.start())}
        // No tooltip: the web view's native one stayed drawn, stale, after the button changed under it.
        aria-label={isRecording ? t("voice.stop-dictation") : undefined}
      >
        {isRecording ? `■ ${clock(duration)}` : t("voice.dictate")}
      </button>
    </span>
  );
}
