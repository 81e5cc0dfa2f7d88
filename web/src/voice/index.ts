// Voice: the recorder with its live transcription, and the composer's dictation button.
export { useVoiceRecorder } from "./use-voice-recorder";
export type { RecorderState, TranscriptMeta, VoiceRecorderOptions } from "./recorder-state";
export type { RecordedAudio } from "./recorded-audio";
export { registerVoice } from "./register";
