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
        const form = new FormData();
        form.set("file", new File([upload.file], upload.filename, { type: upload.contentType }));
        if (upload.voiceDurationSeconds != null) form.set("voice_duration_seconds", String(upload.voiceDurationSeconds));
        const response = await fetch(upload.url, { method: "POST", headers: upload.headers, body: form });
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
