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

describe("saveBlobAs on the desktop", () => {
  it.each([
    ["report.pdf", [{ name: "PDF", extensions: ["pdf"] }]],
    ["notes", undefined],
    [".env", undefined],
  ])("%s offers filter %j", async (name, filters) => {
    const { saveBlobAs } = await desktop({ "plugin:dialog|save": null });
    expect(await saveBlobAs(new Blob(["x"]) as unknown as globalThis.Blob, name)).toBe(false);
    expect(shell!.calls[1]).toEqual({
      cmd: "plugin:dialog|save",
      args: { options: filters ? { defaultPath: `/home/u/Downloads/${name}`, filters } : { defaultPath: `/home/u/Downloads/${name}` } },
    });
    expect(shell!.commands()).not.toContain("plugin:fs|write_file");
  });

  it("writes the chosen path in one piece as base64", async () => {
    const { saveBlobAs } = await desktop({ "plugin:dialog|save": "/tmp/a.txt" });
    expect(await saveBlobAs(new Blob(["hello"]) as unknown as globalThis.Blob, "a.txt")).toBe(true);
    expect(shell!.calls.at(-1)).toEqual({ cmd: "plugin:fs|write_file", args: { path: "/tmp/a.txt", data: "aGVsbG8=" } });
  });

  it("uses the bare file name when there is no download folder", async () => {
    const { saveBlobAs } = await desktop({
      "plugin:path|resolve_directory": () => Promise.reject("no folder"),
      "plugin:dialog|save": null,
    });
    await saveBlobAs(new Blob(["x"]) as unknown as globalThis.Blob, "a.md");
    expect(shell!.calls[1]!.args).toEqual({ options: { defaultPath: "a.md", filters: [{ name: "MD", extensions: ["md"] }] } });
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

  it("sends no token to another port of the same host, nor to the page's own origin", async () => {
    const { downloadToFile } = await desktop({ "plugin:dialog|save": null });
    const svc = access([new Response("x")]);
    expect(await downloadToFile("http://127.0.0.1:9/file", "f", svc)).toBe("browser");
    expect(svc.seen).toEqual([]);
    expect(await downloadToFile(`${window.location.origin}/logo.png`, "logo.png", svc)).toBe("cancelled");
    expect(svc.seen).toEqual([{}]);
  });
});
