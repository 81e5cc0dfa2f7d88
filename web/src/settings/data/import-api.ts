// The service's note-import jobs: the latest job, the archive upload (through the shell's chunked
// upload inside the shell, a form post in a browser), reading, starting and cancelling a job.
import { uploadFileNative } from "../../attachments";
import { isInShell } from "../../frame/native";
import { API_BASE_URL, CLIENT_VERSION, apiFetch, authHeaders } from "../../frame/service/session";
import { clientPlatform } from "../../frame/platform";
import type { ImportSourceId } from "./import-sources";

export type ImportStatus = "PENDING" | "RUNNING" | "DONE" | "CANCELED" | "FAILED";

export interface ImportJob {
  id: string;
  source: ImportSourceId;
  status: ImportStatus;
  filename?: string;
  archiveSize?: number;
  totalNotes?: number;
  totalCards?: number;
  totalTags?: number;
  totalImages?: number;
  totalAttachmentBytes?: number;
  existingCards?: number;
  unsupported?: string[];
  processedNotes?: number;
  processedCards?: number;
  skippedCards?: number;
  firstMemoUid?: string;
  updatedTs?: number;
  finishedTs?: number;
}

export const isActiveJob = (job: ImportJob | null | undefined): job is ImportJob => job?.status === "PENDING" || job?.status === "RUNNING";

export class NoteImportRequestError extends Error {
  readonly code: string;
  readonly status: number;
  readonly usedBytes?: number;
  readonly limitBytes?: number;
  constructor(status: number, body: unknown) {
    const b = (body && typeof body === "object" ? body : {}) as Record<string, unknown>;
    super(typeof b.message === "string" ? b.message : `HTTP ${status}`);
    this.name = "NoteImportRequestError";
    this.code = typeof b.code === "string" ? b.code : "import_failed";
    this.status = status;
    if (typeof b.usedBytes === "number") this.usedBytes = b.usedBytes;
    if (typeof b.limitBytes === "number") this.limitBytes = b.limitBytes;
  }
}

const ERROR_KEYS: Record<string, string> = {
  unrecognized_archive: "error-invalid",
  archive_too_large: "error-too-large",
  note_too_large: "error-note-too-large",
  archive_expired: "error-expired",
  import_disabled: "error-disabled",
  storage_quota_exceeded: "error-quota",
};

/** The text key of an import failure's code; any other failure reads as the generic one. */
export function importErrorKey(error: unknown): string {
  const code = error instanceof NoteImportRequestError ? error.code : "";
  return `setting.note-import.${ERROR_KEYS[code] ?? "error-generic"}`;
}

const BASE = "/api/v1/import/jobs";

/** Reads a service answer: its JSON on success, a `NoteImportRequestError` otherwise. */
export function readAnswer<T>(status: number, text: string): T {
  let body: unknown = null;
  try {
    body = text ? JSON.parse(text) : null;
  } catch {
    body = null;
  }
  if (status < 200 || status > 299) throw new NoteImportRequestError(status, body);
  return body as T;
}

async function call<T>(path: string, init: RequestInit = {}): Promise<T> {
  const headers = new Headers(init.headers);
  for (const [k, v] of Object.entries(authHeaders())) headers.set(k, v);
  const response = await apiFetch(`${API_BASE_URL}${BASE}${path}`, { ...init, headers });
  return readAnswer<T>(response.status, await response.text());
}

const post = (body?: unknown): RequestInit =>
  body === undefined ? { method: "POST" } : { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) };

export const latestImportJob = () => call<ImportJob | null>("/latest");
export const readImportJob = (id: string) => call<ImportJob>(`/${encodeURIComponent(id)}`);
export const startImportJob = (id: string, options: { keepCreatedTs: boolean; skipAttachments: boolean }) =>
  call<ImportJob>(`/${encodeURIComponent(id)}/start`, post(options));
export const cancelImportJob = (id: string) => call<ImportJob>(`/${encodeURIComponent(id)}/cancel`, post());

/** Uploads the archive for `source`; the service answers the job after its precheck. */
export async function uploadImportArchive(source: ImportSourceId, file: File): Promise<ImportJob> {
  const query = `?source=${encodeURIComponent(source)}`;
  if (!isInShell()) {
    const form = new FormData();
    form.append("file", file, file.name);
    return call<ImportJob>(query, { method: "POST", body: form });
  }
  const answer = await uploadFileNative({
    file,
    url: `${API_BASE_URL}${BASE}${query}`,
    filename: file.name,
    contentType: file.type || "application/octet-stream",
    headers: { ...authHeaders(), "X-Client-Platform": clientPlatform, "X-Client-Version": CLIENT_VERSION },
  });
  return readAnswer<ImportJob>(answer.status, answer.body);
}
