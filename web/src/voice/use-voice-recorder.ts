// The recorder as a hook: its published state and its actions. The window being hidden pauses a
// running recording as interrupted, and the owner going away cancels it.
import { useEffect, useRef, useState } from "react";
import { RecorderEngine } from "./recorder-engine";
import { INITIAL_STATE, type RecorderState, type VoiceRecorderOptions } from "./recorder-state";

export function useVoiceRecorder(options: VoiceRecorderOptions = {}) {
  const [state, setState] = useState<RecorderState>(INITIAL_STATE);
  const latest = useRef(options);
  latest.current = options;
  const [engine] = useState(() => new RecorderEngine(() => latest.current, setState));

  useEffect(() => {
    const onVisibility = () => {
      if (document.visibilityState === "hidden") engine.hidden();
    };
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      document.removeEventListener("visibilitychange", onVisibility);
      engine.cancel();
    };
  }, [engine]);

  return {
    state,
    start: () => engine.start(),
    pause: () => engine.pause(),
    resume: () => engine.resume(),
    stop: () => engine.stop(),
    cancel: () => engine.cancel(),
    mediaStream: state.isRecording ? engine.mediaStream : null,
    canResume: () => engine.canResume(),
  };
}
