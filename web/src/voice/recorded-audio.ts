// The recording as handed to the recorder's callers: a file named by the time of the stop, its
// object URL and its recorded seconds.

export interface RecordedAudio {
  file: File;
  /** An object URL of the same audio; whoever drops it revokes it. */
  previewUrl: string;
  /** Recorded time without pauses, rounded down. */
  voiceDurationSeconds: number;
}

/** Smaller blobs hold no usable audio and give no file. */
export const MIN_AUDIO_BYTES = 4096;

const EXTENSIONS: readonly [string, string][] = [
  ["mp4", "m4a"],
  ["m4a", "m4a"],
  ["ogg", "ogg"],
  ["wav", "wav"],
  ["mpeg", "mp3"],
  ["webm", "webm"],
];

/** The file extension of a recorder's MIME type, tested by substring in a fixed order. */
export function extensionForMimeType(type: string): string {
  return EXTENSIONS.find(([part]) => type.includes(part))?.[1] ?? "webm";
}

/** "voice-" and the ISO time of the stop with ":" and "." as "-", a dot and the extension. */
export function recordingFileName(stoppedAt: Date, type: string): string {
  return `voice-${stoppedAt.toISOString().replace(/[:.]/g, "-")}.${extensionForMimeType(type)}`;
}

export function recordedAudio(blob: Blob, seconds: number, stoppedAt: Date = new Date()): RecordedAudio {
  const file = new File([blob], recordingFileName(stoppedAt, blob.type), { type: blob.type });
  return { file, previewUrl: URL.createObjectURL(file), voiceDurationSeconds: seconds };
}
