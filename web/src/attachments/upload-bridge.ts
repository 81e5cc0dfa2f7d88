// The online road of every file that becomes an attachment: downscaled, named uniquely against the
// service, uploaded one after another, then the recordings' voice steps together.
import type { Attachment } from "../notes";
import { downscaleImageForUpload } from "./downscale";
import { findTakenServerNames, pickFreeName } from "./file-names";
import { createAttachmentWithContent, LARGE_FILE_BYTES, uploadViaEndpoint } from "./service-upload";
import { attachVoiceMarks, attachVoiceTimeline, attachVoiceTranscript, deferTranscription } from "./voice-steps";

export interface UploadItem {
  file: File;
  /** The caller's own preview; not used here. */
  previewUrl?: string;
  voiceTranscript?: string;
  /** The service still has to transcribe the recording. */
  pendingTranscript?: boolean;
  voiceMarks?: number[];
  voiceTimeline?: string;
  voiceDurationSeconds?: number;
}

export interface UploadOptions {
  stagePendingMarks?: boolean;
  stagePendingTimeline?: boolean;
  /** Hears, per item, the share of its bytes sent (0 to 1). */
  onProgress?: (index: number, share: number) => void;
}

async function uploadOne(item: UploadItem, onSent: (bytes: number) => void): Promise<Attachment> {
  const file = await downscaleImageForUpload(item.file);
  const name = pickFreeName(file.name, await findTakenServerNames(file.name));
  const share = (bytes: number) => onSent(file.size === 0 ? 1 : bytes / file.size);
  if (file.type.startsWith("audio/") || file.size >= LARGE_FILE_BYTES)
    return uploadViaEndpoint(file, name, item.voiceDurationSeconds, share);
  return createAttachmentWithContent(file, name, share);
}

function voiceSteps(item: UploadItem, name: string, options: UploadOptions): Promise<unknown>[] {
  const steps: Promise<unknown>[] = [];
  if (item.voiceTranscript) steps.push(attachVoiceTranscript(name, item.voiceTranscript));
  if (item.pendingTranscript) steps.push(deferTranscription(name));
  if (item.voiceMarks?.length) steps.push(attachVoiceMarks(name, item.voiceMarks, options.stagePendingMarks ?? true));
  if (item.voiceTimeline) steps.push(attachVoiceTimeline(name, item.voiceTimeline, options.stagePendingTimeline ?? true));
  return steps;
}

/** Uploads the items in order and answers their records; the first failed upload rejects. */
async function uploadFiles(items: readonly UploadItem[], options: UploadOptions = {}): Promise<Attachment[]> {
  const records: Attachment[] = [];
  for (const [index, item] of items.entries()) {
    records.push(await uploadOne(item, (share) => options.onProgress?.(index, share)));
  }
  const steps = items.flatMap((item, n) => voiceSteps(item, records[n]?.name ?? "", options));
  await Promise.all(steps).catch((error) => console.warn("[Voice] post-upload voice steps batch failed:", error));
  return records;
}

export const uploadBridge = { uploadFiles, attachVoiceTranscript };
