// One voice capture: drives the recorder, keeps the text so far as a draft and each recording in the
// pending-recordings store until the memo that holds them is saved, and comes back after a reload as a
// restored draft; a stopped capture can be tidied into a note by the voice polish. Generation counters
// drop results that arrive after a newer start, stop, save or discard, and polish results after a newer run.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { markAiGenerated, type Memo } from "../../notes";
import { isOnline as webViewOnline } from "../../frame/platform";
import { streamVoicePolish } from "../ai/polish";
import { serviceTransport, type VoiceAiTransport } from "../ai/request";
import { settleTranscript } from "../audio-level";
import type { RecordedAudio } from "../recorded-audio";
import type { TranscriptMeta, VoiceRecorderOptions } from "../recorder-state";
import { useVoiceRecorder } from "../use-voice-recorder";
import {
  clearPendingRecordingSegments,
  loadPendingRecordingSegments,
  savePendingRecordingSegment,
  writePendingMarks,
  type PendingFile,
} from "../pending/pending-recordings-store";
import type { DictationMemo, VoiceUploadItem } from "../pending/save-dictation-memo";
import { parseVoiceTimeline, serializeVoiceTimeline } from "../pending/voice-timeline";
import { addMarkTimes, joinTexts, paragraphsFromTimeline } from "./capture-text";
import { errorCodeOf, type CaptureState } from "./capture-state";
import { clearDictationDraft, DICTATION_DRAFT_KEY, loadDictationDraft, saveDictationDraft, type DictationDraft } from "./dictation-draft";

export type Recorder = Pick<
  ReturnType<typeof useVoiceRecorder>,
  "state" | "start" | "stop" | "pause" | "resume" | "cancel" | "mediaStream"
>;

export interface CaptureDeps {
  useRecorder(options: VoiceRecorderOptions): Recorder;
  saveMemo(input: DictationMemo): Promise<string>;
  isOnline(): boolean;
  /** Where the voice polish is asked. */
  aiTransport: VoiceAiTransport;
}

export interface CaptureOptions {
  visibility: Memo["visibility"];
  deps: Pick<CaptureDeps, "saveMemo"> & Partial<CaptureDeps>;
}

export interface CaptureSession extends CaptureState {
  start(): Promise<void>;
  stop(): Promise<void>;
  pause(): void;
  resume(): void;
  addMarks(times: readonly number[]): void;
  setStyle(style: "raw" | "note"): void;
  /** Tidies the stopped capture's transcript into a note (style "note"); the transcript stays as it is. */
  polishNow(): Promise<void>;
  save(): Promise<void>;
  discard(): void;
  dispose(): void;
}

interface CaptureFile {
  audio: RecordedAudio;
  pendingTranscript: boolean;
  /** The text of the recording this file opens. */
  text: string;
}

const CLEARED = {
  raw: "",
  interim: "",
  note: null,
  style: "raw",
  polish: "none",
  duration: 0,
  memoName: null,
  marks: [],
  sentences: [],
  openSentence: null,
  interrupted: false,
  errorCode: null,
  restored: false,
  hasAudio: false,
} satisfies Partial<CaptureState>;

type Kept = Omit<CaptureState, "isPaused" | "backfilling" | "roundDuration" | "mediaStream" | "backgrounded">;

function initialState(draft: DictationDraft | null): Kept {
  const base: Kept = { ...CLEARED, phase: "idle" };
  if (!draft) return base;
  return {
    ...base,
    phase: "stopped",
    restored: true,
    raw: draft.raw,
    note: draft.note,
    polish: draft.note ? "ok" : "none",
    style: draft.style,
    duration: draft.duration,
    marks: draft.marks,
    sentences: parseVoiceTimeline(draft.timeline),
  };
}

const newSaveId = () => crypto.randomUUID();

const fileOf = (pending: PendingFile): RecordedAudio => {
  const file = new File([pending.blob], pending.name, { type: pending.type });
  return { file, previewUrl: URL.createObjectURL(file), voiceDurationSeconds: pending.voiceDurationSeconds ?? 0 };
};

const pendingOf = (audio: RecordedAudio): PendingFile => ({
  name: audio.file.name,
  type: audio.file.type,
  blob: audio.file,
  pendingTranscript: true,
  voiceDurationSeconds: audio.voiceDurationSeconds,
});

export function useVoiceCaptureSession({ visibility, deps }: CaptureOptions): CaptureSession {
  const useRecorder = deps.useRecorder ?? useVoiceRecorder;
  const isOnline = deps.isOnline ?? webViewOnline;
  const aiTransport = deps.aiTransport ?? serviceTransport;
  const [state, setState] = useState<Kept>(() => initialState(loadDictationDraft()));
  const kept = useRef(state);
  const files = useRef<CaptureFile[]>([]);
  const generation = useRef(0);
  const stopping = useRef(false);
  const lastTranscript = useRef<{ text: string; meta: TranscriptMeta } | null>(null);
  const saveId = useRef(newSaveId());
  const latest = useRef({ visibility, saveMemo: deps.saveMemo });
  latest.current = { visibility, saveMemo: deps.saveMemo };

  const publish = useCallback((patch: Partial<Kept>) => {
    kept.current = { ...kept.current, ...patch };
    setState(kept.current);
  }, []);

  // The running polish, if any: a newer run, a start, a save or a discard abandons it.
  const polishGeneration = useRef(0);
  const polishAbort = useRef<AbortController | null>(null);
  const abandonPolish = useCallback(() => {
    polishGeneration.current++;
    polishAbort.current?.abort();
    polishAbort.current = null;
  }, []);

  const writeDraft = useCallback(() => {
    const s = kept.current;
    saveDictationDraft({
      raw: s.phase === "recording" ? joinTexts(s.raw, s.interim) : s.raw,
      note: s.note,
      style: s.style,
      duration: s.duration,
      marks: s.marks,
      timeline: serializeVoiceTimeline(s.sentences),
    });
  }, []);

  const dropFiles = useCallback(() => {
    files.current.forEach((f) => URL.revokeObjectURL(f.audio.previewUrl));
    files.current = [];
  }, []);

  const recorderDuration = useRef(0);
  const recorder = useRecorder({
    settleTranscript: false,
    onInterimText: (text) => {
      if (kept.current.phase !== "recording") return;
      publish({ interim: text });
      writeDraft();
    },
    onSentence: (text, isFinal) => {
      if (text.trim() === "" || kept.current.phase !== "recording") return;
      const t = recorderDuration.current;
      const start = kept.current.openSentence?.start ?? t;
      if (!isFinal) return publish({ openSentence: { text, start, end: t } });
      publish({ sentences: [...kept.current.sentences, { text, start, end: t }], openSentence: null });
    },
    onAudioFile: (audio) => {
      files.current = [...files.current, { audio, pendingTranscript: true, text: "" }];
      publish({ hasAudio: true });
      void savePendingRecordingSegment(DICTATION_DRAFT_KEY, pendingOf(audio));
    },
    onTranscript: (text, meta) => {
      lastTranscript.current = { text, meta };
      if (meta.transcribeFailed) return;
      files.current = files.current.map((f) => ({ ...f, pendingTranscript: false }));
      void writePendingMarks(DICTATION_DRAFT_KEY, 0, files.current.length, false);
    },
    onError: (error) => {
      const s = kept.current;
      if (s.phase === "idle" || s.phase === "saved") return;
      generation.current++;
      publish({ interrupted: false, errorCode: errorCodeOf(error), phase: s.raw.trim() ? "stopped" : "error" });
    },
  });
  recorderDuration.current = recorder.state.duration;

  // Recordings kept from an earlier page come back as the capture's files.
  const discards = useRef(0);
  const [loaded] = useState(() => {
    const seen = discards.current;
    return loadPendingRecordingSegments(DICTATION_DRAFT_KEY).then((stored) => {
      if (seen !== discards.current || stored.length === 0) return;
      files.current = stored.map((p) => ({
        audio: fileOf(p),
        pendingTranscript: p.pendingTranscript === true,
        text: p.voiceTranscript ?? "",
      }));
      publish(kept.current.phase === "idle" ? { hasAudio: true, phase: "stopped", restored: true } : { hasAudio: true });
    });
  });

  const start = useCallback(async () => {
    const phase = kept.current.phase;
    if (phase === "recording" || phase === "saving" || phase === "saved" || stopping.current) return;
    const g = ++generation.current;
    await loaded;
    // Recordings that came back meanwhile wait for the user instead of being cleared.
    if (g !== generation.current || kept.current.restored) return;
    abandonPolish();
    lastTranscript.current = null;
    dropFiles();
    clearDictationDraft();
    void clearPendingRecordingSegments(DICTATION_DRAFT_KEY);
    saveId.current = newSaveId();
    publish({ ...CLEARED, phase: "recording" });
    await recorder.start();
  }, [loaded, abandonPolish, dropFiles, publish, recorder]);

  const finishRecording = useCallback(
    async (g: number, interrupted: boolean, audio: RecordedAudio | null) => {
      const s = kept.current;
      const heard = lastTranscript.current;
      // A start clears the capture, so every file and sentence belongs to this recording.
      const own = files.current;
      const spoken = heard?.text || s.interim;
      // Stopped offline with nothing heard: the service transcribes it later.
      const failed = (heard?.meta.transcribeFailed ?? false) || (own.length > 0 && spoken.trim() === "" && !isOnline());
      const duration = audio?.voiceDurationSeconds ?? recorderDuration.current;
      publish({ interim: "", interrupted, duration: Math.max(duration, s.duration) });
      const blobs = own.map((f) => f.audio.file);
      const text = failed ? "" : await settleTranscript(spoken, { blobs, heardSpeech: heard?.meta.heardSpeech ?? true });
      if (g !== generation.current) return;
      const joined = joinTexts(s.raw, text);
      if (failed || (spoken.trim() !== "" && text === "")) publish({ sentences: [] });
      publish({ openSentence: null });
      if (failed && own.length > 0) {
        files.current = files.current.map((f) => ({ ...f, pendingTranscript: true }));
        void writePendingMarks(DICTATION_DRAFT_KEY, 0, undefined, true);
      }
      if (text !== "") {
        files.current = files.current.map((f, n) => (n === 0 ? { ...f, text } : f));
        publish({ raw: joined, note: null, phase: "stopped" });
        writeDraft();
      } else if (s.raw.trim() !== "") {
        publish({ note: null, phase: "stopped" });
        writeDraft();
      } else if (failed && own.length > 0) {
        publish({ polish: "none", restored: false, phase: "stopped" });
        writeDraft();
      } else {
        publish({ polish: "none", restored: false, phase: "empty" });
        clearDictationDraft();
        if (files.current.length === 0) void clearPendingRecordingSegments(DICTATION_DRAFT_KEY);
      }
    },
    [isOnline, publish, writeDraft],
  );

  const stop = useCallback(async () => {
    if (kept.current.phase !== "recording" || stopping.current) return;
    stopping.current = true;
    const g = ++generation.current;
    const interrupted = recorder.state.interrupted || kept.current.interrupted;
    lastTranscript.current = null;
    let audio: RecordedAudio | null;
    try {
      audio = await recorder.stop();
    } finally {
      stopping.current = false;
    }
    if (g !== generation.current) return;
    await finishRecording(g, interrupted, audio);
  }, [recorder, finishRecording]);

  const save = useCallback(async () => {
    const s = kept.current;
    if (s.phase !== "stopped") return;
    const text = s.style === "note" && s.note ? markAiGenerated(s.note).content : paragraphsFromTimeline(s.raw, s.sentences);
    if (text.trim() === "" && files.current.length === 0) return;
    const g = ++generation.current;
    abandonPolish();
    publish({ phase: "saving", errorCode: null, polish: s.polish === "running" ? (s.note ? "ok" : "none") : s.polish });
    await loaded;
    const timeline = serializeVoiceTimeline(s.sentences);
    const items: VoiceUploadItem[] = files.current.map((f, n) => ({
      file: f.audio.file,
      previewUrl: f.audio.previewUrl,
      ...(f.pendingTranscript ? { pendingTranscript: true } : f.text ? { voiceTranscript: f.text } : {}),
      voiceMarks: n === 0 ? s.marks : [],
      voiceTimeline: n === 0 ? timeline : "",
      voiceDurationSeconds: f.audio.voiceDurationSeconds,
    }));
    try {
      const memoName = await latest.current.saveMemo({ text, files: items, visibility: latest.current.visibility, memoId: saveId.current });
      if (g !== generation.current) return;
      clearDictationDraft();
      void clearPendingRecordingSegments(DICTATION_DRAFT_KEY);
      dropFiles();
      publish({ ...CLEARED, memoName, phase: "saved" });
    } catch (error) {
      console.warn("[voice] save failed:", error);
      if (g === generation.current) publish({ phase: "stopped", errorCode: "save-failed" });
    }
  }, [loaded, abandonPolish, dropFiles, publish]);

  const discard = useCallback(() => {
    generation.current++;
    discards.current++;
    abandonPolish();
    recorder.cancel();
    dropFiles();
    clearDictationDraft();
    void clearPendingRecordingSegments(DICTATION_DRAFT_KEY);
    saveId.current = newSaveId();
    publish({ ...CLEARED, phase: "idle" });
  }, [recorder, abandonPolish, dropFiles, publish]);

  const dispose = useCallback(() => {
    abandonPolish();
    recorder.cancel();
    dropFiles();
  }, [recorder, abandonPolish, dropFiles]);

  const addMarks = useCallback(
    (times: readonly number[]) => {
      const s = kept.current;
      if (s.phase !== "recording" && s.phase !== "stopped") return;
      const marks = addMarkTimes(s.marks, times);
      if (marks.length === s.marks.length) return;
      publish({ marks });
      writeDraft();
    },
    [publish, writeDraft],
  );

  const setStyle = useCallback(
    (style: "raw" | "note") => {
      publish({ style });
      writeDraft();
    },
    [publish, writeDraft],
  );

  const polishNow = useCallback(async () => {
    const s = kept.current;
    if (s.phase !== "stopped" || s.raw.trim() === "") return;
    abandonPolish();
    const g = polishGeneration.current;
    const controller = new AbortController();
    polishAbort.current = controller;
    publish({ style: "note", polish: "running" });
    let note = "";
    try {
      await streamVoicePolish(
        { text: s.raw, signal: controller.signal },
        { onDone: (done) => void (note = typeof done.note === "string" ? done.note.trim() : "") },
        aiTransport,
      );
    } catch (error) {
      note = "";
      if (g === polishGeneration.current) console.warn("[voice] polish failed:", error);
    }
    if (g !== polishGeneration.current) return;
    polishAbort.current = null;
    if (note === "") return publish({ polish: "failed" });
    publish({ note, polish: "ok" });
    writeDraft();
  }, [abandonPolish, aiTransport, publish, writeDraft]);

  // An interruption reported by the recorder ends the recording.
  const { interrupted, isRecording } = recorder.state;
  useEffect(() => {
    if (interrupted && isRecording && kept.current.phase === "recording") {
      publish({ interrupted: true });
      void stop();
    }
  }, [interrupted, isRecording, publish, stop]);

  const recording = state.phase === "recording";
  const { pause, resume } = recorder;
  return useMemo(
    () => ({
      ...state,
      duration: recording ? recorder.state.duration : state.duration,
      roundDuration: recording ? recorder.state.durationPrecise : 0,
      isPaused: recorder.state.isPaused,
      backfilling: recorder.state.finalizing,
      backgrounded: recorder.state.backgrounded,
      mediaStream: recorder.mediaStream,
      start,
      stop,
      pause,
      resume,
      addMarks,
      setStyle,
      polishNow,
      save,
      discard,
      dispose,
    }),
    [
      state,
      recording,
      recorder.state,
      recorder.mediaStream,
      start,
      stop,
      pause,
      resume,
      addMarks,
      setStyle,
      polishNow,
      save,
      discard,
      dispose,
    ],
  );
}
