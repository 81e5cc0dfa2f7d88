import { describe, expect, it, vi } from "vitest";
import { createMemoLocally } from "../notes/local/test-fixtures";
import { isNotFoundError, linkMemoAttachments } from "./link-attachments";
import { attachPendingVoiceFiles, saveAttachmentBytes } from "./local-store";
import { setUpPipelineDouble } from "./service-double.test-support";
import { runAttachmentPhase } from "./sync-phase";
import { uploadBridge } from "./upload-bridge";

import { Code, ConnectError } from "../frame/service/api";

const double = setUpPipelineDouble();

const file = (name: string, size: number, type: string) => new File([new Uint8Array(size)], name, { type });
const serviceFilenames = async () =>
  (await double.clients.attachmentServiceClient.listAttachments({})).attachments.map((a) => a.filename).sort();
const row = (name: string) =>
  double.mirror.db.prepare("SELECT * FROM attachment WHERE name = ? OR prev_local_name = ?").get(name, name) as Record<string, unknown>;
const memoRow = (name: string) => double.mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as Record<string, unknown>;

describe("the upload bridge against the service double", () => {
  it("names a file uniquely against the service's names and sends recordings and large files natively", async () => {
    await uploadBridge.uploadFiles([{ file: file("a.png", 10, "image/png") }, { file: file("a.png", 10, "image/png") }]);
    const [third] = await uploadBridge.uploadFiles([{ file: file("a.png", 10, "image/png") }]);
    expect(third?.filename).toBe("a (3).png");
    await uploadBridge.uploadFiles([
      { file: file("talk.m4a", 5, "audio/mp4"), voiceDurationSeconds: 7.4 },
      { file: file("big.pdf", 3_145_728, "application/pdf") },
      { file: file("small.pdf", 3_145_727, "application/pdf") },
    ]);
    expect(double.nativeUploads).toEqual([
      { filename: "talk.m4a", size: 5, duration: 7.4 },
      { filename: "big.pdf", size: 3_145_728, duration: null },
    ]);
    expect(await serviceFilenames()).toEqual(["a (2).png", "a (3).png", "a.png", "big.pdf", "small.pdf", "talk.m4a"]);
  });

  it("passes the service's refusal on as the error", async () => {
    await double.service.fail({ path: "/upload/attachment", status: 413 });
    await expect(uploadBridge.uploadFiles([{ file: file("talk.m4a", 5, "audio/mp4") }])).rejects.toThrow("HTTP 413");
  });

  it("makes the attachments folder on a fresh profile before the first staged file", async () => {
    const path = await saveAttachmentBytes("a/b.png", new Uint8Array([1, 2]));
    expect(path).toMatch(/^attachments\/[0-9A-Za-z]{22}_a_b\.png$/);
    expect(double.mirror.files.stored.get(path)).toBe("AQI=");
  });
});

describe("the attachment phase against the service double", () => {
  it("uploads a picture staged offline, relinks its marker and keeps the memo waiting to be created", async () => {
    double.mirror.state.online = false;
    const memo = await createMemoLocally({ content: "look" });
    const [staged] = await attachPendingVoiceFiles(memo.name ?? "", [{ file: file("p.png", 4, "image/png") }]);
    const localName = staged?.name ?? "";
    double.mirror.db
      .prepare("UPDATE memo SET content = ? WHERE name = ?")
      .run(`look\n<!--img:${localName} width=50-->\n<!--img:${localName} width=150-->`, memo.name);
    expect(row(localName)).toMatchObject({ sync_status: "pending_create", filename: "p.png" });
    expect(double.mirror.files.stored.size).toBe(1);

    double.mirror.state.online = true;
    const counts = await runAttachmentPhase();
    expect(counts).toMatchObject({ uploaded: 1, uploadFailed: 0, markersRewrote: 1 });
    const uploaded = row(localName);
    expect(uploaded).toMatchObject({ sync_status: "synced", prev_local_name: localName });
    const remote = String(uploaded.remote_name);
    expect(memoRow(memo.name ?? "")).toMatchObject({
      sync_status: "pending_create",
      content: `look\n<!--img:${remote} width=50-->\n<!--img:${remote}-->`,
    });
    expect(await serviceFilenames()).toEqual(["p.png"]);
  });

  it("counts a failed upload and tries the row again in the next cycle", async () => {
    const memo = await createMemoLocally({ content: "x" });
    await attachPendingVoiceFiles(memo.name ?? "", [{ file: file("n.txt", 3, "text/plain") }]);
    await double.service.fail({ path: "/lumbrel.api.v1.AttachmentService/CreateAttachment", code: "unavailable" });
    expect(await runAttachmentPhase()).toMatchObject({ uploaded: 0, uploadFailed: 1 });
    expect(await runAttachmentPhase()).toMatchObject({ uploaded: 1, uploadFailed: 0 });
  });

  it("sets a memo's list once while it stays the same, every time when forced, and never from a failed listing", async () => {
    const created = await double.clients.memoServiceClient.createMemo({ memo: { content: "m" } });
    const [a] = await uploadBridge.uploadFiles([{ file: file("a.txt", 1, "text/plain") }]);
    double.mirror.db
      .prepare(
        "INSERT INTO attachment (name, memo_name, filename, type, size, remote_name, sync_status) VALUES (?, ?, 'a.txt', 'text/plain', 1, ?, 'synced')",
      )
      .run(a?.name, created.name, a?.name);
    const sets = vi.spyOn(double.clients.memoServiceClient, "setMemoAttachments");
    await linkMemoAttachments(created.name);
    await linkMemoAttachments(created.name);
    expect(sets).toHaveBeenCalledTimes(1);
    await linkMemoAttachments(created.name, { force: true });
    expect(sets).toHaveBeenCalledTimes(2);
    await double.service.fail({ path: "/lumbrel.api.v1.MemoService/ListMemoAttachments", code: "unavailable" });
    await linkMemoAttachments(created.name, { force: true });
    expect(sets).toHaveBeenCalledTimes(2);
    const listed = await double.clients.memoServiceClient.listMemoAttachments({ name: created.name });
    expect(listed.attachments.map((x) => x.name)).toEqual([a?.name]);
  });

  it("reads errors meaning not found", () => {
    const cases: [unknown, boolean][] = [
      [new ConnectError("gone", Code.NotFound), true],
      [new ConnectError("memo not found", Code.Unknown), true],
      [new Error("Attachment NOT FOUND"), true],
      [new ConnectError("busy", Code.Unavailable), false],
      ["not found", false],
    ];
    for (const [error, expected] of cases) expect(isNotFoundError(error)).toBe(expected);
  });
});
