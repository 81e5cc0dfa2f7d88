// Uploads a file through the shell: the bytes go to the native side in base64 slices, and the
// native side sends them to the service in one multipart request.
import { bytesToBase64 } from "../frame/native/base64";
import {
  UPLOAD_CHUNK_BYTES,
  attachmentUploadAbort,
  attachmentUploadBegin,
  attachmentUploadChunk,
  attachmentUploadFinish,
  type UploadAnswer,
} from "../frame/native/upload";

export interface NativeUpload {
  file: Blob;
  url: string;
  filename: string;
  contentType: string;
  /** Whole seconds go to the service; a fraction is rounded first. */
  voiceDurationSeconds?: number | null;
  headers: Record<string, string>;
}

/**
 * Sends `file` to `url` and answers the service's status and body, whatever the status. A failed
 * step gives the upload up on the native side and rethrows that step's error. `onSent` hears the
 * bytes handed over after each slice.
 */
export async function uploadFileNative(upload: NativeUpload, onSent?: (bytes: number) => void): Promise<UploadAnswer> {
  const uploadId = await attachmentUploadBegin();
  try {
    for (let at = 0; at < upload.file.size; at += UPLOAD_CHUNK_BYTES) {
      const slice = upload.file.slice(at, at + UPLOAD_CHUNK_BYTES);
      await attachmentUploadChunk(uploadId, bytesToBase64(new Uint8Array(await slice.arrayBuffer())));
      onSent?.(at + slice.size);
    }
    const duration = upload.voiceDurationSeconds;
    return await attachmentUploadFinish(uploadId, {
      url: upload.url,
      filename: upload.filename,
      contentType: upload.contentType,
      voiceDurationSeconds: duration == null ? null : Math.round(duration),
      headers: upload.headers,
    });
  } catch (error) {
    await attachmentUploadAbort(uploadId).catch(() => undefined);
    throw error;
  }
}
