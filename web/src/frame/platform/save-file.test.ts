// @vitest-environment jsdom
import { Blob } from "node:buffer";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../testing/fake-shell";
import type { ServiceAccess } from "./download";

let shell: FakeShell | undefined;
afterEach(() => {
  shell?.remove();
  shell = undefined;
  vi.resetModules();
});

async function desktop(answers: Record<string, unknown>) {
  shell = installFakeShell({ answers: { "plugin:path|resolve_directory": "/home/u/Downloads", "plugin:fs|write_file": null, ...answers } });
  return import("./index");
}

describe("saveBlobAsFile on the desktop", () => {
  it.each([
    ["report.pdf", [{ name: "PDF", extensions: ["pdf"] }]],
    ["notes", undefined],
    [".env", undefined],
  ])("%s offers filter %j", async (name, filters) => {
    const { saveBlobAsFile } = await desktop({ "plugin:dialog|save": null });
    expect(await saveBlobAsFile(new Blob(["x"]) as unknown as globalThis.Blob, name)).toBe(false);
    expect(shell!.calls[1]).toEqual({
      cmd: "plugin:dialog|save",
      args: { options: filters ? { defaultPath: `/home/u/Downloads/${name}`, filters } : { defaultPath: `/home/u/Downloads/${name}` } },
    });
    expect(shell!.commands()).not.toContain("plugin:fs|write_file");
  });

  it("writes the chosen path in one piece as base64", async () => {
    const { saveBlobAsFile } = await desktop({ "plugin:dialog|save": "/tmp/a.txt" });
    expect(await saveBlobAsFile(new Blob(["hello"]) as unknown as globalThis.Blob, "a.txt")).toBe(true);
    expect(shell!.calls.at(-1)).toEqual({ cmd: "plugin:fs|write_file", args: { path: "/tmp/a.txt", data: "aGVsbG8=" } });
  });

  it("uses the bare file name when there is no download folder", async () => {
    const { saveBlobAsFile } = await desktop({
      "plugin:path|resolve_directory": () => Promise.reject("no folder"),
      "plugin:dialog|save": null,
    });
    await saveBlobAsFile(new Blob(["x"]) as unknown as globalThis.Blob, "a.md");
    expect(shell!.calls[1]!.args).toEqual({ options: { defaultPath: "a.md", filters: [{ name: "MD", extensions: ["md"] }] } });
  });
});

describe("saveBlobAsFile outside a shell", () => {
  it("downloads through an object address released after 2000 ms (a plain anchor download after 1000 ms)", async () => {
    vi.useFakeTimers();
    const revoked: string[] = [];
    let next = 0;
    vi.stubGlobal("URL", Object.assign(URL, { createObjectURL: () => `blob:${++next}`, revokeObjectURL: (u: string) => revoked.push(u) }));
    const { saveBlobAsFile } = await import("./index");
    const { anchorDownload } = await import("./save-file");
    expect(await saveBlobAsFile(new Blob(["x"]) as unknown as globalThis.Blob, "a.jpg")).toBe(true);
    anchorDownload(new Blob(["y"]) as unknown as globalThis.Blob, "b.jpg");
    vi.advanceTimersByTime(1000);
    expect(revoked).toEqual(["blob:2"]);
    vi.advanceTimersByTime(1000);
    expect(revoked).toEqual(["blob:2", "blob:1"]);
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });
});

describe("downloadToFile", () => {
  const SERVICE = "http://127.0.0.1:47800";
  function access(responses: Response[], refreshed?: string): ServiceAccess & { seen: RequestInit[] } {
    const seen: RequestInit[] = [];
    return {
      seen,
      origin: SERVICE,
      fetch: async (_url, init) => {
        seen.push(init);
        return responses.shift()!;
      },
      accessToken: () => "old",
      refreshAccessToken: async () => refreshed,
    };
  }

  it("a 401 whose refresh fails ends with the HTTP status", async () => {
    const { downloadToFile } = await desktop({});
    const svc = access([new Response("nope", { status: 401 })]);
    await expect(downloadToFile(`${SERVICE}/file/a`, "a", svc)).rejects.toThrow("Download failed: HTTP 401");
  });

  it("a 401 whose refresh succeeds fetches once more with the new token, then saves", async () => {
    const { downloadToFile } = await desktop({ "plugin:dialog|save": "/tmp/a.png" });
    const svc = access([new Response("", { status: 401 }), new Response("png")], "new");
    expect(await downloadToFile(`${SERVICE}/file/a.png`, "a.png", svc)).toBe("saved-to-file");
    expect(svc.seen).toEqual([{ headers: { Authorization: "Bearer old" } }, { headers: { Authorization: "Bearer new" } }]);
  });

  it("an error body in JSON gives the service's message", async () => {
    const { downloadToFile } = await desktop({});
    const svc = access([new Response(JSON.stringify({ message: "gone" }), { status: 404 })]);
    await expect(downloadToFile(`${SERVICE}/file/a`, "a", svc)).rejects.toThrow("gone");
  });

  it("writes the file in pieces as the body arrives: the first piece replaces the file, the others append", async () => {
    const { downloadToFile } = await desktop({ "plugin:dialog|save": "/tmp/export.zip" });
    const { SAVE_PIECE_BYTES } = await import("./save-file");
    let body!: ReadableStreamDefaultController<Uint8Array>;
    const stream = new ReadableStream<Uint8Array>({ start: (c) => void (body = c) });
    const saved = downloadToFile(`${SERVICE}/api/v1/export/full`, "export.zip", access([new Response(stream)]));
    const piece = (byte: number, length: number) => new Uint8Array(length).fill(byte);
    body.enqueue(piece(1, SAVE_PIECE_BYTES - 1));
    body.enqueue(piece(2, 2));
    const writes = () => shell!.calls.filter((c) => c.cmd === "plugin:fs|write_file").map((c) => c.args);
    // The first piece is on disk while the service is still sending.
    await vi.waitFor(() => expect(writes()).toHaveLength(1));
    body.enqueue(piece(3, 5));
    body.close();
    expect(await saved).toBe("saved-to-file");
    expect(writes().map(({ options }) => options)).toEqual([undefined, { append: true }]);
    expect(writes().every(({ path }) => path === "/tmp/export.zip")).toBe(true);
    const bytes = writes().flatMap(({ data }) => [...Buffer.from(data as string, "base64")]);
    expect(bytes).toEqual([...piece(1, SAVE_PIECE_BYTES - 1), 2, 2, 3, 3, 3, 3, 3]);
  });

  it("an empty body still leaves an empty file; a cancelled dialog cancels the transfer", async () => {
    const { downloadToFile } = await desktop({ "plugin:dialog|save": "/tmp/empty.zip" });
    expect(await downloadToFile(`${SERVICE}/e`, "empty.zip", access([new Response(new Uint8Array(0))]))).toBe("saved-to-file");
    expect(shell!.calls.at(-1)).toEqual({ cmd: "plugin:fs|write_file", args: { path: "/tmp/empty.zip", data: "" } });
    const cancelled = await desktop({ "plugin:dialog|save": null });
    const cancel = vi.fn();
    const stream = new ReadableStream<Uint8Array>({ cancel });
    expect(await cancelled.downloadToFile(`${SERVICE}/e`, "e.zip", access([new Response(stream)]))).toBe("cancelled");
    expect(cancel).toHaveBeenCalled();
    expect(shell!.commands()).not.toContain("plugin:fs|write_file");
  });

  it("sends no token to another port of the same host, nor to the page's own origin", async () => {
    const { downloadToFile } = await desktop({ "plugin:dialog|save": null });
    const svc = access([new Response("x")]);
    expect(await downloadToFile("http://127.0.0.1:9/file", "f", svc)).toBe("browser");
    expect(svc.seen).toEqual([]);
    expect(await downloadToFile(`${window.location.origin}/logo.png`, "logo.png", svc)).toBe("cancelled");
    expect(svc.seen).toEqual([{}]);
  });
});
