// What the recorder publishes and what it hands over.
import type { RecordedAudio } from "./recorded-audio";

export interface RecorderState {
  isRecording: boolean;
  isPaused: boolean;
  duration: number;
  durationPrecise: number;
  interrupted: boolean;
  backgrounded: boolean;
  finalizing: boolean;
}

export const INITIAL_STATE: RecorderState = {
  isRecording: false,
  isPaused: false,
  duration: 0,
  durationPrecise: 0,
  interrupted: false,
  backgrounded: false,
  finalizing: false,
};

export interface TranscriptMeta {
  /** No usable transcript could be had and an audio file exists: transcribe it later. */
  transcribeFailed: boolean;
  /** A recogniser delivered at least one partial or final result. */
  heardSpeech: boolean;
}

export interface VoiceRecorderOptions {
  onTranscript?: (text: string, meta: TranscriptMeta) => void;
  onAudioFile?: (audio: RecordedAudio) => void;
  onError?: (error: Error) => void;
  onRealtimeError?: (code: string) => void;
  onInterimText?: (text: string) => void;
  onSentence?: (text: string, isFinal: boolean) => void;
  settleTranscript?: boolean;
}
