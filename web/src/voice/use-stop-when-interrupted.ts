// For a dictation: an interruption (the window hidden, the microphone gone) ends the recording with
// what it has, rather than leaving it paused.
import { useEffect, useRef } from "react";
import type { useVoiceRecorder } from "./use-voice-recorder";

export function useStopWhenInterrupted(recorder: ReturnType<typeof useVoiceRecorder>): void {
  const { isRecording, interrupted } = recorder.state;
  const stop = useRef(recorder.stop);
  stop.current = recorder.stop;
  useEffect(() => {
    if (isRecording && interrupted) void stop.current();
  }, [isRecording, interrupted]);
}
