// The voice-edit controller of a composer as a hook: the recorder feeds it, its state re-renders
// the composer, and a change of the composer's session ends what it was doing.
import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import { useVoiceRecorder } from "../use-voice-recorder";
import { VoiceEditController, type VoiceEditHost } from "./controller";

export function useVoiceEdit(host: VoiceEditHost) {
  const latest = useRef(host);
  latest.current = host;
  const [controller] = useState(() => new VoiceEditController(() => latest.current));
  const state = useSyncExternalStore(
    (l) => controller.subscribe(l),
    () => controller.state,
  );
  const recorder = useVoiceRecorder({
    onInterimText: (text) => controller.interim(text),
    onAudioFile: (audio) => controller.audio(audio),
    onError: () => controller.recorderError(),
    onTranscript: (text, meta) => void controller.transcript(text, meta),
  });
  const starting = useRef(false);
  const stopping = useRef<Promise<unknown> | null>(null);

  const start = async () => {
    if (starting.current) return;
    starting.current = true;
    try {
      await stopping.current;
      controller.begin();
      await recorder.start();
    } finally {
      starting.current = false;
    }
  };
  const stop = async () => {
    controller.stopping();
    const run = recorder.stop();
    stopping.current = run;
    await run;
    controller.stopped();
  };
  const cancel = () => {
    recorder.cancel();
    controller.discard();
  };

  // Another memo or a new draft: a recording is cancelled, anything else discarded.
  const key = useRef(host.noteKey);
  useEffect(() => {
    if (key.current === host.noteKey) return;
    key.current = host.noteKey;
    if (controller.state.phase === "recording") recorder.cancel();
    if (controller.state.phase !== "idle") controller.discard();
  });

  return {
    ...state,
    recorder: recorder.state,
    canResume: recorder.canResume,
    pause: recorder.pause,
    resume: recorder.resume,
    start,
    stop,
    cancel,
    discard: () => controller.discard(),
    setStyle: (style: "verbatim" | "note") => controller.setStyle(style),
  };
}
