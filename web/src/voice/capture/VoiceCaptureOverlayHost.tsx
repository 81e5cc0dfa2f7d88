// The narrow layout's host of the full-page voice capture: "open-voice-capture" opens it, unless the
// main window's own capture holds a live one (recording, or a draft to save), which the voice pane
// shows instead, so that one capture never sits in two sessions. After a save it refreshes the memo
// lists, closes the overlay and asks the narrow layout's editor to open the new memo.
import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useRef, useState } from "react";
import { memoKeys, OPEN_VOICE_CAPTURE } from "../../notes";
import { useLiveVoiceCapture, useVoiceCaptureEntry } from "./VoiceCaptureProvider";
import { VoiceCaptureOverlay } from "./VoiceCaptureOverlay";
import type { CaptureDeps } from "./use-voice-capture-session";

const OPEN_MOBILE_EDITOR = "open-mobile-editor";
const EDITOR_DELAY_MS = 300;

/** Sends "open-mobile-editor" for the memo on the next Back navigation or after 300 ms, whichever comes first. */
function openEditorSoon(name: string): () => void {
  const open = () => {
    cancel();
    window.dispatchEvent(new CustomEvent(OPEN_MOBILE_EDITOR, { detail: { name, passive: true, voiceEditable: true } }));
  };
  const timer = setTimeout(open, EDITOR_DELAY_MS);
  const cancel = () => {
    clearTimeout(timer);
    window.removeEventListener("popstate", open);
  };
  window.addEventListener("popstate", open);
  return cancel;
}

export function VoiceCaptureOverlayHost({ deps }: { deps?: Partial<CaptureDeps> }) {
  const queryClient = useQueryClient();
  const [open, setOpen] = useState(false);
  const live = useLiveVoiceCapture();
  const entry = useVoiceCaptureEntry();
  const latest = useRef({ live, entry });
  latest.current = { live, entry };

  useEffect(() => {
    const onOpen = () => {
      const { live: desktop, entry: pane } = latest.current;
      if (desktop?.hasLiveCard) return pane?.openVoicePane();
      setOpen(true);
    };
    window.addEventListener(OPEN_VOICE_CAPTURE, onOpen);
    return () => window.removeEventListener(OPEN_VOICE_CAPTURE, onOpen);
  }, []);

  const pendingEditor = useRef<(() => void) | null>(null);
  useEffect(() => () => pendingEditor.current?.(), []);

  if (!open) return null;
  return (
    <VoiceCaptureOverlay
      autoStart
      deps={deps}
      onClose={() => setOpen(false)}
      onSaved={(name) => {
        void queryClient.invalidateQueries({ queryKey: memoKeys.lists() });
        setOpen(false);
        pendingEditor.current?.();
        pendingEditor.current = openEditorSoon(name);
      }}
    />
  );
}
