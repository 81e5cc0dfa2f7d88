// The two ways a file reaches the service: the upload address (natively in slices inside the shell,
// a multipart form elsewhere) and the attachment-creation call with the bytes as its content.
import { create, toJson } from "@bufbuild/protobuf";
import { AttachmentSchema } from "../frame/service/api";
import { withClientHeaders } from "../frame/service/session/client-headers";
import type { Attachment } from "../notes";
import { pipeline } from "./pipeline-deps";

export const LARGE_FILE_BYTES = 3_145_728;

/** Reports how many of the file's bytes have gone. */
export type SentBytes = (bytes: number) => void;

const headerRecord = (headers: Headers): Record<string, string> => Object.fromEntries(headers.entries());

function errorText(body: string, fallback: string): string {
  try {
    const parsed = JSON.parse(body) as { message?: unknown };
    if (typeof parsed.message === "string" && parsed.message !== "") return parsed.message;
    return "";
  } catch {
    return fallback;
  }
}

function recordFromAnswer(body: string, file: File, filename: string): Attachment {
  let json: Partial<Record<"name" | "filename" | "type" | "size", unknown>>;
  try {
    json = JSON.parse(body) as typeof json;
  } catch {
    throw new Error("upload: the service's answer is not JSON");
  }
  const text = (value: unknown, fallback: string) => (typeof value === "string" ? value : fallback);
  return {
    name: text(json.name, ""),
    filename: text(json.filename, filename),
    type: text(json.type, file.type),
    size: typeof json.size === "string" || typeof json.size === "number" ? String(json.size) : "0",
  };
}

/** Sends the file to the service's upload address; a recording's duration goes with it. */
export async function uploadViaEndpoint(file: File, filename: string, durationSeconds?: number, onSent?: SentBytes): Promise<Attachment> {
  const deps = pipeline();
  const url = `${deps.baseUrl}/upload/attachment`;
  let status: number;
  let body: string;
  let reason: string;
  if (deps.inShell()) {
    const answer = await deps.uploadNative(
      {
        file,
        url,
        filename,
        contentType: file.type || "application/octet-stream",
        voiceDurationSeconds: durationSeconds ?? null,
        headers: headerRecord(withClientHeaders(deps.authHeaders())),
      },
      onSent,
    );
    ({ status, body } = answer);
    reason = `HTTP ${status}`;
  } else {
    const form = new FormData();
    form.set("file", file, filename);
    if (durationSeconds !== undefined && durationSeconds > 0) form.set("voice_duration_seconds", String(Math.round(durationSeconds)));
    const response = await deps.fetch(url, { method: "POST", headers: deps.authHeaders(), body: form });
    status = response.status;
    body = await response.text();
    reason = response.statusText;
  }
  if (status < 200 || status >= 300) throw new Error(errorText(body, reason) || `Upload failed: ${status}`);
  onSent?.(file.size);
  return recordFromAnswer(body, file, filename);
}

/** Creates the attachment with the file's bytes as its content. */
export async function createAttachmentWithContent(file: File, filename: string, onSent?: SentBytes): Promise<Attachment> {
  const content = new Uint8Array(await file.arrayBuffer());
  const created = await pipeline().attachments.createAttachment({
    attachment: create(AttachmentSchema, { filename, size: BigInt(file.size), type: file.type, content }),
  });
  onSent?.(file.size);
  const record = toJson(AttachmentSchema, created) as Attachment;
  delete record.content;
  return record;
}
