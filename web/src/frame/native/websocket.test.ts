import { describe, expect, it } from "vitest";
import type { Invoke, Listen } from "./http-fetch";
import { connectSocket, type SocketMessage } from "./websocket";

class FakeShell {
  calls: { cmd: string; args: Record<string, unknown> }[] = [];
  handlers = new Map<string, (event: { payload: unknown }) => void>();
  connect: () => unknown = () => 3;
  invoke: Invoke = async (cmd, args = {}) => {
    this.calls.push({ cmd, args: args as Record<string, unknown> });
    return cmd === "plugin:websocket|connect" ? this.connect() : null;
  };
  listen: Listen = async (event, handler) => {
    this.handlers.set(event, handler);
    return () => this.handlers.delete(event);
  };
  push(payload: SocketMessage) {
    const channel = this.calls[0].args.channel as string;
    this.handlers.get(`channel:${channel}`)?.({ payload });
  }
}

describe("connectSocket", () => {
  it("connects with headers and sends text, bytes and the close", async () => {
    const shell = new FakeShell();
    const socket = await connectSocket(shell.invoke, shell.listen, "wss://svc/api/v1/ai/stt/realtime?access_token=t", () => {}, {
      headers: { "X-Client-Platform": "desktop" },
    });
    expect(socket.id).toBe(3);
    expect(shell.calls[0]).toMatchObject({
      cmd: "plugin:websocket|connect",
      args: { url: "wss://svc/api/v1/ai/stt/realtime?access_token=t", headers: { "X-Client-Platform": "desktop" } },
    });
    await socket.send('{"type":"start","session":"s"}');
    await socket.send(new Uint8Array([0, 128, 255]));
    await socket.close();
    expect(shell.calls.slice(1).map((c) => c.args)).toEqual([
      { id: 3, message: { type: "Text", data: '{"type":"start","session":"s"}' } },
      { id: 3, message: { type: "Binary", data: [0, 128, 255] } },
      { id: 3, message: { type: "Close", data: { code: 1000, reason: "" } } },
    ]);
  });

  it("delivers messages until the close, then stops listening", async () => {
    const shell = new FakeShell();
    const seen: SocketMessage[] = [];
    await connectSocket(shell.invoke, shell.listen, "ws://svc/x", (m) => seen.push(m));
    shell.push({ type: "Text", data: '{"type":"ready"}' });
    shell.push({ type: "Binary", data: [1, 2] });
    shell.push({ type: "Close", data: { code: 1000, reason: "" } });
    expect(seen.map((m) => m.type)).toEqual(["Text", "Binary", "Close"]);
    expect(shell.handlers.size).toBe(0);
  });

  it("a refused connection stops listening and passes the shell's text on", async () => {
    const shell = new FakeShell();
    shell.connect = () => Promise.reject("url not allowed on the configured scope: https://svc/x");
    await expect(connectSocket(shell.invoke, shell.listen, "https://svc/x?access_token=t", () => {})).rejects.toBe(
      "url not allowed on the configured scope: https://svc/x",
    );
    expect(shell.handlers.size).toBe(0);
  });
});
