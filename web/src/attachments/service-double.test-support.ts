// The attachment pipeline against the service double: a signed-in user, a fresh mirror, and a shell
// whose native upload sends the staged file as one multipart request (what its finish does).
import { afterAll, afterEach, beforeAll, beforeEach, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, type ServiceClients } from "../frame/service/api";
import { freshMirror } from "../notes/local/test-fixtures";
import { clearLinkCache } from "./link-attachments";
import { configureAttachmentPipeline, resetAttachmentPipeline } from "./pipeline-deps";

export const alice = testUsers.alice.name;

export interface PipelineDouble {
  service: ServiceHandle;
  clients: ServiceClients;
  mirror: ReturnType<typeof freshMirror>;
  nativeUploads: { filename: string; size: number; duration: number | null | undefined }[];
}

/** Starts the double for the file's tests and gives each test a fresh service, mirror and pipeline. */
export function setUpPipelineDouble(): PipelineDouble {
  const double = { nativeUploads: [] } as unknown as PipelineDouble;
  beforeAll(async () => {
    double.service = await startService();
  });
  afterAll(() => double.service.stop());

  beforeEach(async () => {
    const { service } = double;
    await service.reset();
    const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
    const authHeaders = () => ({ Authorization: `Bearer ${token}` });
    double.clients = createServiceClients(
      createServiceTransport({
        baseUrl: service.url,
        fetch: globalThis.fetch,
        interceptors: [(next) => (req) => (req.header.set("authorization", `Bearer ${token}`), next(req))],
      }),
    );
    double.mirror = freshMirror(true, alice);
    double.nativeUploads = [];
    clearLinkCache();
    configureAttachmentPipeline({
      baseUrl: service.url,
      fetch: globalThis.fetch,
      authHeaders,
      inShell: () => true,
      attachments: double.clients.attachmentServiceClient,
      memoService: double.clients.memoServiceClient,
      uploadNative: async (upload, onSent) => {
        double.nativeUploads.push({ filename: upload.filename, size: upload.file.size, duration: upload.voiceDurationSeconds });
        onSent?.(upload.file.size);
        // Encoded by hand: a page test's form and files are the test page's, which Node's fetch cannot send.
        const boundary = "----pipelineDoubleBoundary";
        const part = (head: string) => Buffer.from(`--${boundary}\r\nContent-Disposition: form-data; ${head}\r\n\r\n`);
        const parts = [
          part(`name="file"; filename="${upload.filename}"\r\nContent-Type: ${upload.contentType}`),
          Buffer.from(await upload.file.arrayBuffer()),
          Buffer.from("\r\n"),
        ];
        if (upload.voiceDurationSeconds != null)
          parts.push(part('name="voice_duration_seconds"'), Buffer.from(`${upload.voiceDurationSeconds}\r\n`));
        parts.push(Buffer.from(`--${boundary}--\r\n`));
        const headers = { ...upload.headers, "Content-Type": `multipart/form-data; boundary=${boundary}` };
        const response = await fetch(upload.url, { method: "POST", headers, body: Buffer.concat(parts) });
        return { status: response.status, body: await response.text() };
      },
    });
    vi.spyOn(console, "warn").mockImplementation(() => {});
  });
  afterEach(() => {
    resetAttachmentPipeline();
    vi.restoreAllMocks();
  });
  return double;
}

/** The sync's attachment phase, for other areas' tests that follow a file from the mirror to the double. */
export { runAttachmentPhase } from "./sync-phase";
