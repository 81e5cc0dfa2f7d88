// What the attachment pipeline needs from the rest of the page: the service's address, its fetch and
// clients, the session's authorization header, whether the page runs inside the shell, and the native
// upload. The session's parts by default; tests put their own in with `configureAttachmentPipeline`.
import type { Client } from "@connectrpc/connect";
import { isInShell } from "../frame/native";
import type { AttachmentService, MemoService } from "../frame/service/api";
import { API_BASE_URL, apiFetch, authHeaders } from "../frame/service/session";
import { attachmentServiceClient, memoServiceClient } from "../frame/service/session/clients";
import { uploadFileNative, type NativeUpload } from "./upload-native";
import type { UploadAnswer } from "../frame/native/upload";
import { fetchProtected, type FetchedBytes } from "../frame/service/media";

export interface PipelineDeps {
  baseUrl: string;
  fetch(input: string, init?: RequestInit): Promise<Response>;
  authHeaders(): Record<string, string>;
  inShell(): boolean;
  attachments: Client<typeof AttachmentService>;
  memoService: Client<typeof MemoService>;
  uploadNative(upload: NativeUpload, onSlice?: (sentBytes: number) => void): Promise<UploadAnswer>;
  /** A file of the service with the access token (one refresh on a 401). */
  fetchFile(url: string): Promise<FetchedBytes>;
}

const defaults: PipelineDeps = {
  baseUrl: API_BASE_URL,
  fetch: apiFetch,
  authHeaders,
  inShell: isInShell,
  attachments: attachmentServiceClient,
  memoService: memoServiceClient,
  uploadNative: uploadFileNative,
  fetchFile: fetchProtected,
};

let current = defaults;

export function configureAttachmentPipeline(parts: Partial<PipelineDeps>): void {
  current = { ...current, ...parts };
}

/** Back to the session's parts (tests). */
export function resetAttachmentPipeline(): void {
  current = defaults;
}

export function pipeline(): PipelineDeps {
  return current;
}
