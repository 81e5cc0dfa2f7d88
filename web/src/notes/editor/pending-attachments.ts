// Files the composer holds until the memo is saved: picked, pasted, dropped or recorded.

export interface PendingAttachment {
  id: string;
  file: File;
  /** The transcript of a recording, when it has one. */
  voiceTranscript?: string;
  /** A recording whose transcript the service is asked to make later. */
  pendingTranscript?: boolean;
  /** A recording's recorded seconds. */
  voiceDurationSeconds?: number;
}

export interface LocalFileOptions {
  voiceTranscript?: string;
  pendingTranscript?: boolean;
  voiceDurationSeconds?: number;
}

let counter = 0;

export function pendingAttachment(file: File, options: LocalFileOptions = {}): PendingAttachment {
  counter += 1;
  return { id: `pending-${Date.now().toString(36)}-${counter}`, file, ...options };
}
