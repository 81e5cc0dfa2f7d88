import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const invoke = vi.hoisted(() => vi.fn());
vi.mock("../frame/native/bridge", async (original) => ({ ...(await original<object>()), invoke }));

import { create } from "@bufbuild/protobuf";
import { AttachmentSchema } from "../frame/service/api";
import type { PipelineDeps } from "./pipeline-deps";
import { configureAttachmentPipeline, resetAttachmentPipeline } from "./pipeline-deps";
import { uploadBridge } from "./upload-bridge";
import { uploadFileNative, type NativeUpload } from "./upload-native";

type Call = [string, Record<string, unknown>?];

/** A fake shell: answers each command with `answers[name]` (a value, or an Error to reject with). */
function shell(answers: Record<string, unknown>) {
  invoke.mockImplementation(async (cmd: string) => {
    const a = answers[cmd];
    if (a instanceof Error) throw a;
    return a;
  });
}
const calls = () => invoke.mock.calls as Call[];
const chunks = () =>
  calls()
    .filter(([cmd]) => cmd === "attachment_upload_chunk")
    .map(([, args]) => args?.data as string);

const ok = { attachment_upload_begin: "42-7", attachment_upload_chunk: null, attachment_upload_finish: { status: 201, body: "{}" } };

function upload(bytes: Uint8Array, extra: Partial<NativeUpload> = {}): NativeUpload {
  return {
    file: new Blob([bytes as BlobPart]),
    url: "http://127.0.0.1:47800/upload/attachment",
    filename: "a.png",
    contentType: "image/png",
    headers: { Authorization: "Bearer t" },
    ...extra,
  };
}

const decode = (text: string) => new Uint8Array(Buffer.from(text, "base64"));

beforeEach(() => invoke.mockReset());

describe("uploadFileNative", () => {
  it("sends slices of at most 1 MiB in order, then finishes with the service's answer", async () => {
    const bytes = new Uint8Array(2 * 1_048_576 + 5).map((_, i) => i % 253);
    shell(ok);
    await expect(uploadFileNative(upload(bytes))).resolves.toEqual({ status: 201, body: "{}" });

    expect(calls()[0][0]).toBe("attachment_upload_begin");
    const sent = chunks().map(decode);
    expect(sent.map((s) => s.length)).toEqual([1_048_576, 1_048_576, 5]);
    expect(Buffer.concat(sent).equals(bytes)).toBe(true);
    expect(
      calls()
        .filter(([cmd]) => cmd === "attachment_upload_chunk")
        .every(([, a]) => a?.uploadId === "42-7"),
    ).toBe(true);
    expect(calls().at(-1)).toEqual([
      "attachment_upload_finish",
      {
        uploadId: "42-7",
        url: "http://127.0.0.1:47800/upload/attachment",
        filename: "a.png",
        contentType: "image/png",
        voiceDurationSeconds: null,
        headers: { Authorization: "Bearer t" },
      },
    ]);
  });

  it.each([
    [undefined, null],
    [null, null],
    [0, 0],
    [12.5, 13],
    [7.4, 7],
  ])("sends the duration %s as %s", async (given, sent) => {
    shell(ok);
    await uploadFileNative(upload(new Uint8Array(), { voiceDurationSeconds: given }));
    expect(chunks()).toEqual([]);
    expect(calls().at(-1)?.[1]?.voiceDurationSeconds).toBe(sent);
  });

  it("answers a refusing status as it came, without giving the upload up", async () => {
    shell({ ...ok, attachment_upload_finish: { status: 413, body: '{"message":"too large"}' } });
    await expect(uploadFileNative(upload(new Uint8Array([1])))).resolves.toEqual({ status: 413, body: '{"message":"too large"}' });
    expect(calls().some(([cmd]) => cmd === "attachment_upload_abort")).toBe(false);
  });

  it.each(["attachment_upload_chunk", "attachment_upload_finish"])(
    "gives the upload up when %s fails and rethrows its error, even when the abort fails too",
    async (failing) => {
      const first = new Error("write upload file: No space left on device (os error 28)");
      shell({ ...ok, [failing]: first, attachment_upload_abort: new Error("abort failed") });
      await expect(uploadFileNative(upload(new Uint8Array([1, 2])))).rejects.toBe(first);
      expect(calls().at(-1)).toEqual(["attachment_upload_abort", { uploadId: "42-7" }]);
    },
  );

  it("stops at a failed begin with nothing to give up", async () => {
    const failure = new Error("create upload dir: Permission denied (os error 13)");
    shell({ ...ok, attachment_upload_begin: failure });
    await expect(uploadFileNative(upload(new Uint8Array([1])))).rejects.toBe(failure);
    expect(calls().map(([cmd]) => cmd)).toEqual(["attachment_upload_begin"]);
  });
});

describe("the upload bridge inside the shell", () => {
  const createAttachment = vi.fn(async ({ attachment }: { attachment: { filename: string } }) =>
    create(AttachmentSchema, { name: "attachments/by-call", filename: attachment.filename }),
  );
  beforeEach(() => {
    createAttachment.mockClear();
    configureAttachmentPipeline({
      baseUrl: "http://127.0.0.1:47800",
      inShell: () => true,
      authHeaders: () => ({ Authorization: "Bearer t" }),
      attachments: { listAttachments: async () => ({ attachments: [] }), createAttachment } as unknown as PipelineDeps["attachments"],
    });
  });
  afterEach(resetAttachmentPipeline);

  it.each([
    ["a recording", "talk.m4a", "audio/mp4", 2 * 1_048_576 + 1, 61.6, [1_048_576, 1_048_576, 1], 62],
    ["a large file", "scan.pdf", "application/pdf", 3 * 1_048_576, undefined, [1_048_576, 1_048_576, 1_048_576], null],
  ])("sends %s in slices through the native upload commands", async (_, filename, type, size, duration, slices, sentDuration) => {
    shell({ ...ok, attachment_upload_finish: { status: 201, body: JSON.stringify({ name: "attachments/native", filename, type, size }) } });
    const shares: number[] = [];
    const [record] = await uploadBridge.uploadFiles(
      [{ file: new File([new Uint8Array(size)], filename, { type }), voiceDurationSeconds: duration }],
      {
        onProgress: (_index, share) => shares.push(share),
      },
    );
    expect(record).toEqual({ name: "attachments/native", filename, type, size: String(size) });
    expect(chunks().map((c) => decode(c).length)).toEqual(slices);
    expect(calls().at(-1)).toEqual([
      "attachment_upload_finish",
      {
        uploadId: "42-7",
        url: "http://127.0.0.1:47800/upload/attachment",
        filename,
        contentType: type,
        voiceDurationSeconds: sentDuration,
        headers: expect.objectContaining({ authorization: "Bearer t" }),
      },
    ]);
    expect(shares.at(-1)).toBe(1);
    expect(createAttachment).not.toHaveBeenCalled();
  });

  it("sends a small file that is not a recording through the creation call, not natively", async () => {
    const [record] = await uploadBridge.uploadFiles([{ file: new File([new Uint8Array(10)], "a.txt", { type: "text/plain" }) }]);
    expect(record?.name).toBe("attachments/by-call");
    expect(invoke).not.toHaveBeenCalled();
  });
});
