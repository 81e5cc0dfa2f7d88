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

/** A byte size as people read it: "812 B", "4.2 KB", "3.1 MB". */
export function sizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}
