// The local-first road: files kept below the application's data folder and registered as
// "pending_create" rows of their memo; the sync uploads them later.
import { base64ToBytes, bytesToBase64 } from "../frame/native/base64";
import {
  addLocalAttachments,
  ATTACHMENT_FOLDER,
  attachmentLocalPath,
  isLocalFirst,
  isSafeLocalPath,
  localFiles,
  newDeviceId,
  uniqueBatchFilenames,
  type Attachment,
} from "../notes";
import type { UploadItem } from "./upload-bridge";

const TYPES_BY_EXTENSION: Record<string, string> = {
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  png: "image/png",
  gif: "image/gif",
  webp: "image/webp",
  mp3: "audio/mpeg",
  wav: "audio/wav",
  m4a: "audio/mp4",
  pdf: "application/pdf",
};

export function mimeTypeForFileName(name: string, fallback = "application/octet-stream"): string {
  const dot = name.lastIndexOf(".");
  return (dot >= 0 && TYPES_BY_EXTENSION[name.slice(dot + 1).toLowerCase()]) || fallback;
}

/** Writes the bytes to a new file of the folder "attachments" (made when missing) and answers its path. */
export async function saveAttachmentBytes(filename: string, bytes: Uint8Array): Promise<string> {
  if (!isLocalFirst()) throw new Error("saveAttachmentBytes: needs the shell");
  const path = attachmentLocalPath(newDeviceId(), filename);
  await localFiles().mkdir(ATTACHMENT_FOLDER);
  await localFiles().write(path, bytesToBase64(bytes));
  return path;
}

/** The whole file; a path that could leave the data folder is refused. */
export async function readLocalAttachment(path: string): Promise<Uint8Array> {
  if (!isSafeLocalPath(path)) throw new Error(`read attachment: outside the data folder: ${path}`);
  return base64ToBytes(await localFiles().read(path));
}

/** Removes the file when there is one; never fails. */
export async function removeLocalFile(path: string | null | undefined): Promise<void> {
  if (!isLocalFirst() || !path || !isSafeLocalPath(path)) return;
  await localFiles()
    .remove(path)
    .catch(() => undefined);
}

export async function localFileObjectUrl(path: string, type?: string): Promise<string> {
  const bytes = await readLocalAttachment(path);
  return URL.createObjectURL(new Blob([bytes as BlobPart], { type: type || "application/octet-stream" }));
}

/**
 * Keeps the files as "pending_create" attachments of the memo, named uniquely among the local rows and
 * among themselves; answers their records under local names. Pictures are kept as they are: they are
 * downscaled when the sync uploads them.
 */
export async function attachPendingVoiceFiles(memoName: string, items: readonly UploadItem[]): Promise<Attachment[]> {
  const names = await uniqueBatchFilenames(items.map((item) => item.file.name));
  const records: Attachment[] = [];
  // One file at a time: only one file's bytes are held at once.
  for (const [n, item] of items.entries()) {
    const file = {
      filename: names[n] ?? item.file.name,
      type: item.file.type,
      size: item.file.size,
      data: bytesToBase64(new Uint8Array(await item.file.arrayBuffer())),
      voiceTranscript: item.voiceTranscript,
      pendingTranscript: item.pendingTranscript,
      voiceMarks: item.voiceMarks,
      voiceTimeline: item.voiceTimeline,
      voiceDurationSeconds: item.voiceDurationSeconds,
    };
    records.push(...(await addLocalAttachments(memoName, [file])));
  }
  return records;
}
