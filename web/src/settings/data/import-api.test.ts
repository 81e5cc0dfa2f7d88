// @vitest-environment jsdom
// The import calls against the service double over loopback: every error code gives its text, in
// a browser (form post) and through the shell's chunked upload.
import { File as NodeFile } from "node:buffer";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { signedInService } from "../testing/signed-in";

const service = signedInService();

// jsdom's File and FormData are not what the loopback fetch sends: Node's stand in for them.
const file = (text: string, name: string, type = "") => new NodeFile([text], name, { type }) as unknown as File;
const archive = (plan: unknown, name = "export.zip") => file(JSON.stringify(plan), name, "application/zip");
beforeEach(async () => {
  const nodeForm = await new Response(new URLSearchParams("a=1")).formData();
  vi.stubGlobal("FormData", nodeForm.constructor);
});

const CODES = [
  ["unrecognized_archive", "No importable notes were found in this file."],
  ["archive_too_large", "This archive is larger than 2 GB. Zip the export into smaller parts."],
  ["note_too_large", "This Markdown file is over 5 MB. Split it before importing."],
  ["archive_expired", "The temporary file has expired. Choose the export again to continue."],
  ["import_disabled", "Import is not available on this server."],
  ["storage_quota_exceeded", "There is not enough attachment space for this import."],
  ["something_new", "The import failed. Cards already written are kept; you can retry."],
] as const;

async function failureText(upload: Promise<unknown>) {
  const error = await upload.then(
    () => undefined,
    (e: unknown) => e,
  );
  const { t } = await import("../../kit");
  const { importErrorKey } = await import("./import-api");
  expect(error).toBeDefined();
  return t(importErrorKey(error));
}

describe("import errors in a browser", () => {
  it.each(CODES)("%s reads %s", async (code, text) => {
    const { uploadImportArchive } = await import("./import-api");
    expect(await failureText(uploadImportArchive("flomo", archive({ fail: { status: 400, code, message: "no" } })))).toBe(text);
  });

  it("an answer without a body keeps the defaults", async () => {
    const { readAnswer } = await import("./import-api");
    const error = (() => {
      try {
        readAnswer(502, "<html>");
      } catch (e) {
        return e as import("./import-api").NoteImportRequestError;
      }
    })();
    expect(error).toMatchObject({ code: "import_failed", message: "HTTP 502", status: 502 });
  });

  it("an accepted archive answers the precheck job, which starts and finishes", async () => {
    const api = await import("./import-api");
    const job = await api.uploadImportArchive("evernote", archive({ notes: 3, cards: 4, images: 1 }, "Notes.ENEX"));
    expect(job).toMatchObject({ source: "evernote", status: "PENDING", filename: "Notes.ENEX", totalCards: 4 });
    expect(await api.latestImportJob()).toMatchObject({ id: job.id });
    expect(await api.startImportJob(job.id, { keepCreatedTs: true, skipAttachments: false })).toMatchObject({ status: "RUNNING" });
    expect(await api.readImportJob(job.id)).toMatchObject({ status: "DONE", processedCards: 4 });
  });
});

describe("import upload inside the shell", () => {
  let shell: FakeShell;
  let finish: { status: number; body: string };
  beforeEach(() => {
    finish = { status: 200, body: "{}" };
    shell = installFakeShell({
      answers: {
        attachment_upload_begin: "u1",
        attachment_upload_chunk: null,
        attachment_upload_finish: () => finish,
        attachment_upload_abort: null,
      },
    });
  });
  afterEach(() => shell.remove());

  it("sends the file in chunks to the job URL with the token and client headers", async () => {
    finish = { status: 200, body: JSON.stringify({ id: "j1", source: "bear", status: "PENDING" }) };
    const { uploadImportArchive } = await import("./import-api");
    expect(await uploadImportArchive("bear", file("x".repeat(10), "b.zip"))).toMatchObject({ id: "j1" });
    const call = shell.calls.find((c) => c.cmd === "attachment_upload_finish")!.args;
    expect(call.url).toBe(`${service.url}/api/v1/import/jobs?source=bear`);
    expect(call.contentType).toBe("application/octet-stream");
    expect(call.headers).toMatchObject({
      Authorization: expect.stringMatching(/^Bearer /),
      "X-Client-Platform": "desktop",
      "X-Client-Version": "1.7.6",
    });
  });

  it.each(CODES)("a non-2xx answer with %s reads %s", async (code, text) => {
    finish = { status: 413, body: JSON.stringify({ code, message: "no" }) };
    const { uploadImportArchive } = await import("./import-api");
    expect(await failureText(uploadImportArchive("bear", file("x", "b.zip")))).toBe(text);
  });

  it("a non-2xx answer without JSON is the generic failure", async () => {
    finish = { status: 500, body: "" };
    const { uploadImportArchive } = await import("./import-api");
    expect(await failureText(uploadImportArchive("bear", file("x", "b.zip")))).toBe(
      "The import failed. Cards already written are kept; you can retry.",
    );
  });
});
