// The composer's voice button with its tray: what the controller is doing, what it could not do,
// and, after a dictation, the polish's progress with the Transcript / Note switch. Applied changes
// show as an inline difference in the editor.
import { useEffect, useLayoutEffect, useRef } from "react";
import { useT } from "../../kit";
import { useMemoDetail, useUpdateMemo, type ComposerToolProps } from "../../notes";
import { useVoiceEdit } from "./useVoiceEdit";
import "./voice-edit.css";

const ERROR_TEXTS: Record<string, [string, string]> = {
  pin_failed: ["voice-edit.pin-failed-title", "voice-edit.pin-failed-desc"],
  record_failed: ["voice-edit.record-failed-title", "voice-edit.record-failed-desc"],
  text_too_long: ["voice-edit.text-too-long-title", "voice-edit.text-too-long-desc"],
  ai_disabled: ["voice-edit.ai-disabled-title", "voice-edit.ai-disabled-desc"],
  timeout: ["voice-edit.timeout-title", "voice-edit.timeout-desc"],
};

export const voiceEditErrorKeys = (code: string): [string, string] =>
  ERROR_TEXTS[code] ?? ["voice-edit.failed-title", "voice-edit.failed-desc"];

export function VoiceEditTool({ editor, addLocalFile, saving, memoName, noteKey, autoStartVoiceEdit }: ComposerToolProps) {
  const t = useT();
  const memo = useMemoDetail(memoName ?? "", false).data;
  const update = useUpdateMemo();
  const online = typeof navigator === "undefined" || navigator.onLine;
  const voice = useVoiceEdit({
    getContent: editor.getContent,
    setContent: editor.setContent,
    currentPinned: memo?.pinned === true,
    onTogglePin: async (pinned) => {
      if (!memoName) throw new Error("cannot pin an unsaved draft");
      await update.mutateAsync({ update: { name: memoName, pinned }, updateMask: ["pinned"] });
    },
    selectRange: ({ start, end }) => {
      if (!editor.isFocused()) editor.scrollToRange(start, end);
    },
    clearSelection: () => {
      if (editor.isFocused()) editor.setCursorPosition(editor.getSelectionRange().start);
    },
    noteKey: noteKey || memoName || "draft",
    addLocalFile,
  });
  const { phase, appliedDiffs, dictation } = voice;
  // A composer opened to speak into starts a voice edit once, on its first layout.
  const autoStart = useRef(autoStartVoiceEdit ? voice.start : null);
  useLayoutEffect(() => {
    const start = autoStart.current;
    autoStart.current = null;
    if (start) void start();
  }, []);

  // A save takes what the edit wrote: its strip goes, and a polish still under way no longer writes.
  const wasSaving = useRef(saving);
  const { discard } = voice;
  useEffect(() => {
    const saved = wasSaving.current && !saving;
    wasSaving.current = saving;
    if (saved && phase !== "idle" && phase !== "recording") discard();
  }, [saving, phase, discard]);

  useEffect(() => {
    if (phase !== "applied" || appliedDiffs.length === 0) return;
    editor.showInlineDiff(appliedDiffs);
    editor.scrollToRange(appliedDiffs[0].from, appliedDiffs[0].to);
    return () => editor.showInlineDiff(null);
  }, [phase, appliedDiffs, editor]);

  const close = (
    <button type="button" onClick={voice.discard}>
      {t("common.close")}
    </button>
  );
  let tray = null;
  if (phase === "recording")
    tray = (
      <>
        <span className="voice-edit-dot" aria-hidden />
        <strong>{t(online ? "voice-edit.listening" : "voice-edit.listening-offline")}</strong>
        <span className="voice-edit-live">
          {voice.liveTranscript || t(online ? "voice-edit.listening-hint" : "voice-edit.offline-hint")}
        </span>
        <button type="button" onClick={voice.cancel}>
          {t("common.cancel")}
        </button>
        {!voice.recorder.interrupted && (
          <button type="button" onClick={() => (voice.recorder.isPaused ? voice.resume() : voice.pause())}>
            {t(voice.recorder.isPaused ? "voice-recording.aria-resume" : "voice-recording.aria-pause")}
          </button>
        )}
        <button type="button" onClick={() => void voice.stop()}>
          {t("voice-edit.stop")}
        </button>
      </>
    );
  else if (phase === "transcribing" || phase === "resolving")
    tray = (
      <>
        <strong>{t(phase === "transcribing" ? "voice-edit.transcribing" : "voice-edit.resolving")}</strong>
        <span className="voice-edit-live">{voice.liveTranscript}</span>
        {close}
      </>
    );
  else if (phase === "unresolved" || phase === "stale" || phase === "noop" || phase === "error") {
    const [title, detail] =
      phase === "unresolved"
        ? [t("voice-edit.unresolved-title"), voice.unresolvedReason]
        : phase === "stale"
          ? [t("voice-edit.stale-title"), t("voice-edit.stale-desc")]
          : phase === "noop"
            ? [
                t("voice-edit.noop-title"),
                t(voice.op?.value === true ? "voice-edit.noop-already-pinned" : "voice-edit.noop-already-unpinned"),
              ]
            : voiceEditErrorKeys(voice.errorCode).map((k) => t(k));
    tray = (
      <>
        <span className="voice-edit-message" data-warning={phase !== "noop" || undefined} role="status">
          {[title, detail, phase === "unresolved" && voice.liveTranscript ? t("voice-edit.heard", { text: voice.liveTranscript }) : ""]
            .filter(Boolean)
            .join(" · ")}
        </span>
        {close}
      </>
    );
  } else if (phase === "applied" && dictation)
    tray = (
      <>
        <span role="status">
          {t(dictation.polishing ? "voice-edit.polishing" : online ? "voice-edit.dictated" : "voice-edit.dictated-offline")}
        </span>
        <span className="voice-edit-styles" role="group">
          <button type="button" aria-pressed={dictation.style === "verbatim"} onClick={() => voice.setStyle("verbatim")}>
            {t("voice-polish.style-verbatim")}
          </button>
          <button
            type="button"
            aria-pressed={dictation.style === "note"}
            disabled={dictation.polishing || !dictation.result?.draft}
            onClick={() => voice.setStyle("note")}
          >
            {t("voice-polish.style-note")}
          </button>
        </span>
        {close}
      </>
    );
  else if (phase === "applied" && voice.audioSaved)
    tray = (
      <>
        <span role="status">
          {t("voice-edit.audio-saved-title")} · {t(online ? "voice-edit.audio-saved-desc-online" : "voice-edit.audio-saved-desc")}
        </span>
        {close}
      </>
    );

  return (
    <span className="voice-edit">
      {tray && (
        <span className="voice-edit-tray" data-phase={phase} data-testid="voice-edit-tray">
          {tray}
        </span>
      )}
      <button
        type="button"
        className="voice-edit-button"
        aria-pressed={phase === "recording"}
        disabled={saving || phase === "resolving"}
        onClick={() => void (phase === "recording" ? voice.stop() : voice.start())}
      >
        {t("voice-edit.start")}
      </button>
    </span>
  );
}
