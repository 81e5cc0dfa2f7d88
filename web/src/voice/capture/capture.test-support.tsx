// A scripted recorder for the capture tests: its stop hands over the audio and transcript the test set.
import { useState } from "react";
import { recordedAudio } from "../recorded-audio";
import { INITIAL_STATE, type RecorderState, type TranscriptMeta, type VoiceRecorderOptions } from "../recorder-state";
import type { Recorder } from "./use-voice-capture-session";

/** A recorder whose stop hands over the scripted audio and transcript. */
export function scriptedRecorder() {
  const script = {
    options: {} as VoiceRecorderOptions,
    audio: true,
    text: "",
    meta: { transcribeFailed: false, heardSpeech: true } as TranscriptMeta,
    seconds: 3,
    starts: 0,
  };
  const useRecorder = (options: VoiceRecorderOptions): Recorder => {
    script.options = options;
    const [state, setState] = useState<RecorderState>(INITIAL_STATE);
    return {
      state,
      mediaStream: null,
      start: async () => {
        script.starts++;
        setState({ ...INITIAL_STATE, isRecording: true, duration: 1, durationPrecise: 1.25 });
      },
      stop: async () => {
        const audio = script.audio ? recordedAudio(new Blob([new Uint8Array(5000)], { type: "audio/wav" }), script.seconds) : null;
        if (audio) script.options.onAudioFile?.(audio);
        script.options.onTranscript?.(script.text, script.meta);
        setState({ ...INITIAL_STATE, duration: script.seconds });
        return audio;
      },
      pause: () => setState((s) => ({ ...s, isPaused: true })),
      resume: () => setState((s) => ({ ...s, isPaused: false })),
      cancel: () => setState(INITIAL_STATE),
    };
  };
  return { script, useRecorder };
}
