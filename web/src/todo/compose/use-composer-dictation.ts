// The composer's dictation: the recorder's interim text into the title, the final transcript tidied
// in, and its failures as notices. Every start and every discard advances a counter; a start whose
// number is no longer the latest when its microphone check answers starts nothing, and a voided
// dictation delivers nothing.
import { useRef } from "react";
import { hasMicPermission } from "../../frame/platform";
import { useStopWhenInterrupted, useVoiceRecorder } from "../../voice";

export type DictationNotice = "empty" | "network" | "denied" | "failed";

export interface DictationHandlers {
  onInterim(text: string): void;
  onFinal(text: string): void;
  onNotice(notice: DictationNotice): void;
}

const DENIED = "Microphone permission denied";

export function useComposerDictation(handlers: DictationHandlers) {
  const latest = useRef(handlers);
  latest.current = handlers;
  const count = useRef(0);
  const live = useRef(0);
  const current = () => live.current !== 0 && live.current === count.current;
  const recorder = useVoiceRecorder({
    onInterimText: (text) => current() && latest.current.onInterim(text),
    onTranscript: (text, meta) => {
      if (!current()) return;
      live.current = 0;
      const words = text.trim();
      if (words) latest.current.onFinal(words);
      else latest.current.onNotice(meta.transcribeFailed ? "network" : "empty");
    },
    onError: (error) => {
      if (!current()) return;
      live.current = 0;
      latest.current.onNotice(error.message.startsWith(DENIED) ? "denied" : "failed");
    },
  });
  const { isRecording, finalizing, duration } = recorder.state;
  useStopWhenInterrupted(recorder);

  return {
    recording: isRecording,
    finalizing,
    duration,
    mediaStream: recorder.mediaStream,
    async start() {
      const id = ++count.current;
      await hasMicPermission();
      if (id !== count.current) return;
      live.current = id;
      await recorder.start();
    },
    stop: () => void recorder.stop(),
    /** Voids a pending start and drops a recording that was not finished. */
    discard() {
      count.current++;
      live.current = 0;
      recorder.cancel();
    },
  };
}
