import { afterEach, describe, expect, it, vi } from "vitest";
import { base64ToBytes } from "./base64";
import { createShellFetch, type Invoke } from "./http-fetch";

type Args = Record<string, unknown>;

// The native side as the page sees it: recorded calls, scripted answers, and the page's own-scheme
// request for a body, whose bytes and end the test feeds.
class FakeShell {
  calls: { cmd: string; args: Args }[] = [];
  bodyUrl?: string;
  bodySignal?: AbortSignal;
  private bytes?: ReadableStreamDefaultController<Uint8Array>;
  private settle?: { resolve: (v: unknown) => void; reject: (e: unknown) => void };
  answers: Record<string, (args: Args) => unknown> = {
    "plugin:http|fetch": () => 7,
    "plugin:http|fetch_send": () => ({ status: 200, statusText: "OK", url: "http://svc/x", redirected: false, headers: [] }),
    "plugin:http|fetch_read_body": () => new Promise((resolve, reject) => (this.settle = { resolve, reject })),
    "plugin:http|fetch_cancel": () => null,
    "plugin:http|fetch_cancel_body": () => null,
  };
  load = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    this.bodyUrl = String(input);
    this.bodySignal = init?.signal ?? undefined;
    return new Response(new ReadableStream<Uint8Array>({ start: (c) => void (this.bytes = c) }));
  });
  invoke: Invoke = async (cmd, args = {}) => {
    this.calls.push({ cmd, args: args as Args });
    const answer = this.answers[cmd];
    if (!answer) throw `Command ${cmd} not found`;
    return answer(args as Args);
  };
  fetch = createShellFetch(this.invoke);
  constructor() {
    vi.stubGlobal("fetch", this.load);
  }
  argsOf(cmd: string): Args | undefined {
    return this.calls.find((c) => c.cmd === cmd)?.args;
  }
  called(cmd: string): boolean {
    return this.argsOf(cmd) !== undefined;
  }
  data(text: string) {
    this.bytes!.enqueue(new TextEncoder().encode(text));
  }
  // The bytes stop, and the shell answers how the body ended.
  end(error?: string) {
    this.bytes!.close();
    if (error === undefined) this.settle!.resolve(null);
    else this.settle!.reject(error);
  }
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const flush = () => new Promise((r) => setTimeout(r, 0));
const decode = (bytes: Uint8Array | undefined) => new TextDecoder().decode(bytes);

describe("createShellFetch", () => {
  it("hands each body piece to the reader as it arrives", async () => {
    const shell = new FakeShell();
    const response = await shell.fetch("http://svc/api/v1/sync/events", { headers: { Accept: "text/event-stream" } });
    const reader = response.body!.getReader();
    await flush();
    shell.data("event: ping\ndata: 1\n\nevent: ping\ndata: 2\n\n");
    expect(decode((await reader.read()).value)).toBe("event: ping\ndata: 1\n\nevent: ping\ndata: 2\n\n");
    shell.data("event: ping\nda");
    expect(decode((await reader.read()).value)).toBe("event: ping\nda");
    shell.data("ta: 3\n\n");
    shell.end();
    expect(decode((await reader.read()).value)).toBe("ta: 3\n\n");
    expect((await reader.read()).done).toBe(true);
    const { channel } = shell.argsOf("plugin:http|fetch_read_body")!;
    expect(channel).toMatch(/^[0-9a-f-]{36}$/);
    expect(shell.bodyUrl).toBe(`/_body/${channel}`);
    expect(shell.argsOf("plugin:http|fetch")).toMatchObject({
      method: "GET",
      url: "http://svc/api/v1/sync/events",
      headers: [["accept", "text/event-stream"]],
    });
  });

  it("sends bodies as base64 bytes, forms as multipart, even where a request cannot read its form back", async () => {
    const shell = new FakeShell();
    const bytes = new Uint8Array(300).map((_, i) => (i * 7) & 0xff);
    await shell.fetch("http://svc/x", { method: "POST", body: bytes, headers: { "Content-Type": "application/proto" } });
    const sent = shell.argsOf("plugin:http|fetch")!;
    expect(base64ToBytes(sent.body as string)).toEqual(bytes);
    expect(sent.headers).toEqual([["content-type", "application/proto"]]);

    const form = new FormData();
    form.append("mode", "segment");
    form.append("file", new Blob([new Uint8Array([1, 2, 3])], { type: "audio/wav" }), "seg-1.wav");
    shell.calls = [];
    // As in the shell's web view, which fails to read a form holding a file out of a request.
    vi.spyOn(Request.prototype, "arrayBuffer").mockRejectedValue(new DOMException("Unable to read form data blob", "InvalidStateError"));
    await shell.fetch("http://svc/api/v1/ai/transcribe", { method: "POST", body: form, signal: AbortSignal.timeout(120_000) });
    const multipart = shell.argsOf("plugin:http|fetch")!;
    const type = (multipart.headers as [string, string][]).find(([n]) => n === "content-type")?.[1];
    expect(type).toMatch(/^multipart\/form-data; boundary=/);
    const text = new TextDecoder("latin1").decode(base64ToBytes(multipart.body as string));
    expect(text.startsWith(`--${type!.split("boundary=")[1]}\r\n`)).toBe(true);
    expect(text).toContain('name="mode"\r\n\r\nsegment\r\n');
    expect(text).toContain('filename="seg-1.wav"\r\nContent-Type: audio/wav\r\n\r\n\x01\x02\x03');
  });

  it("keeps the head as received: every set-cookie, the final URL, the status", async () => {
    const shell = new FakeShell();
    shell.answers["plugin:http|fetch_send"] = () => ({
      status: 201,
      statusText: "Created",
      url: "http://svc/final",
      redirected: true,
      headers: [
        ["Set-Cookie", "a=1; Path=/"],
        ["Set-Cookie", "lumbrel_refresh=r2; Path=/; HttpOnly"],
        ["Content-Type", "application/json"],
      ],
    });
    const response = await shell.fetch("http://svc/start", { method: "POST", body: "{}" });
    expect(response.status).toBe(201);
    expect(response.statusText).toBe("Created");
    expect(response.url).toBe("http://svc/final");
    expect(response.redirected).toBe(true);
    expect(response.headers.get("set-cookie")).toContain("lumbrel_refresh=r2");
    expect(response.headers.getSetCookie()).toHaveLength(2);
    expect(response.headers.get("content-type")).toBe("application/json");
    expect(shell.argsOf("plugin:http|fetch")!.headers).toEqual([["content-type", "text/plain;charset=UTF-8"]]);
  });

  it("an abort while the head is awaited rejects at once and cancels the request", async () => {
    const shell = new FakeShell();
    shell.answers["plugin:http|fetch_send"] = () => new Promise(() => {});
    const abort = new AbortController();
    const pending = shell.fetch("http://svc/slow", { signal: abort.signal });
    await flush();
    abort.abort();
    await expect(pending).rejects.toMatchObject({ name: "AbortError" });
    expect(shell.argsOf("plugin:http|fetch_cancel")).toEqual({ rid: 7 });
    await expect(shell.fetch("http://svc/x", { signal: abort.signal })).rejects.toMatchObject({ name: "AbortError" });
  });

  it("an abort or a cancel in the body stops the transfer and the body's request", async () => {
    const shell = new FakeShell();
    const abort = new AbortController();
    const aborted = await shell.fetch("http://svc/a", { signal: abort.signal });
    const reader = aborted.body!.getReader();
    await flush();
    abort.abort();
    await expect(reader.read()).rejects.toMatchObject({ name: "AbortError" });
    expect(shell.called("plugin:http|fetch_cancel")).toBe(true);
    expect(shell.bodySignal?.aborted).toBe(true);

    const other = new FakeShell();
    const cancelled = await other.fetch("http://svc/b");
    await flush();
    await cancelled.body!.cancel();
    expect(other.argsOf("plugin:http|fetch_cancel_body")).toEqual({ rid: 7 });
    expect(other.bodySignal?.aborted).toBe(true);
  });

  it("failures become type errors with the shell's text", async () => {
    const shell = new FakeShell();
    shell.answers["plugin:http|fetch_send"] = () => Promise.reject("send request: Couldn't connect to server");
    await expect(shell.fetch("http://svc/x")).rejects.toThrow(new TypeError("send request: Couldn't connect to server"));

    // Bytes that stop are no clean end when the shell says the body broke off.
    const broken = new FakeShell();
    const response = await broken.fetch("http://svc/y");
    await flush();
    broken.data("half");
    broken.end("send request: Connection reset by peer");
    await expect(response.text()).rejects.toThrow(new TypeError("send request: Connection reset by peer"));

    // The body's own request refused: the transfer is cancelled.
    const lost = new FakeShell();
    lost.load.mockRejectedValueOnce(new TypeError("not found"));
    const orphan = await lost.fetch("http://svc/z");
    await expect(orphan.text()).rejects.toThrow("not found");
    expect(lost.argsOf("plugin:http|fetch_cancel")).toEqual({ rid: 7 });

    const refused = new FakeShell();
    refused.answers["plugin:http|fetch"] = () => Promise.reject("url not allowed on the configured scope: ws://svc/x");
    await expect(refused.fetch("ws://svc/x")).rejects.toBe("url not allowed on the configured scope: ws://svc/x");
  });

  it("a response without a body releases the request in the shell", async () => {
    const shell = new FakeShell();
    shell.answers["plugin:http|fetch_send"] = () => ({
      status: 204,
      statusText: "No Content",
      url: "http://svc/x",
      redirected: false,
      headers: [],
    });
    const response = await shell.fetch("http://svc/x", { method: "DELETE" });
    expect(response.body).toBeNull();
    expect(shell.called("plugin:http|fetch_cancel_body")).toBe(true);
    expect(shell.called("plugin:http|fetch_read_body")).toBe(false);
  });
});
