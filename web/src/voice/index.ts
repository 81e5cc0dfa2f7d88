// Voice: the recorder with its live transcription, the composer's dictation button, and the voice
// capture that turns a recording into a new memo.
export { useVoiceRecorder } from "./use-voice-recorder";
export { useStopWhenInterrupted } from "./use-stop-when-interrupted";
export type { RecorderState, TranscriptMeta, VoiceRecorderOptions } from "./recorder-state";
export type { RecordedAudio } from "./recorded-audio";
export { registerVoice } from "./register";
export { VoiceCaptureProvider, useLiveVoiceCapture, useVoiceCaptureEntry } from "./capture/VoiceCaptureProvider";
export { parseVoiceTimeline, type TimelineSentence } from "./pending/voice-timeline";
