// Application commands of the chunked attachment upload.
import { invoke } from "./bridge";

/** The largest slice `attachmentUploadChunk` takes, before base64. */
export const UPLOAD_CHUNK_BYTES = 1_048_576;

export interface UploadFinish {
  url: string;
  filename: string;
  contentType: string;
  voiceDurationSeconds?: number | null;
  headers: Record<string, string>;
}
export interface UploadAnswer {
  status: number;
  body: string;
}

export const attachmentUploadBegin = () => invoke<string>("attachment_upload_begin");
/** `data` is the slice's base64 text. */
export const attachmentUploadChunk = (uploadId: string, data: string) => invoke<null>("attachment_upload_chunk", { uploadId, data });
export const attachmentUploadFinish = (uploadId: string, finish: UploadFinish) =>
  invoke<UploadAnswer>("attachment_upload_finish", { uploadId, ...finish });
export const attachmentUploadAbort = (uploadId: string) => invoke<null>("attachment_upload_abort", { uploadId });
