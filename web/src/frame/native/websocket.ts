// Client sockets through the shell's WebSocket plugin. Messages arrive on a channel of the calling
// page only: {type: "Text", data}, {type: "Binary", data: byte values} and, last, {type: "Close",
// data: {code, reason}}. Binary messages travel as lists of byte values in both directions.
import type { Invoke, Listen } from "./http-fetch";

export type SocketMessage =
  { type: "Text"; data: string } | { type: "Binary"; data: number[] } | { type: "Close"; data: { code: number; reason: string } | null };

export interface ShellSocket {
  readonly id: number;
  /** A text goes as a Text message, bytes as a Binary one. */
  send(message: string | Uint8Array | number[]): Promise<void>;
  /** Starts the closing handshake; the Close message follows. */
  close(code?: number, reason?: string): Promise<void>;
  /** Stops delivering messages (the socket itself stays as it is). */
  unlisten(): void;
}

export interface ConnectOptions {
  headers?: Record<string, string>;
}

/** Opens a socket; rejects with the shell's text when the URL is refused or the handshake fails. */
export async function connectSocket(
  invoke: Invoke,
  listen: Listen,
  url: string,
  onMessage: (message: SocketMessage) => void,
  options: ConnectOptions = {},
): Promise<ShellSocket> {
  const channel = crypto.randomUUID();
  let listening = true;
  let stop: () => void = () => {};
  const unlisten = () => {
    if (!listening) return;
    listening = false;
    stop();
  };
  stop = await listen(`channel:${channel}`, ({ payload }) => {
    if (!listening) return;
    const message = payload as SocketMessage;
    onMessage(message);
    if (message.type === "Close") unlisten();
  });
  let id: number;
  try {
    id = (await invoke("plugin:websocket|connect", { url, channel, headers: options.headers })) as number;
  } catch (error) {
    unlisten();
    throw error;
  }
  const sendMessage = (message: object) => invoke("plugin:websocket|send", { id, message }).then(() => undefined);
  return {
    id,
    send: (message) =>
      sendMessage(typeof message === "string" ? { type: "Text", data: message } : { type: "Binary", data: Array.from(message) }),
    close: (code = 1000, reason = "") => sendMessage({ type: "Close", data: { code, reason } }),
    unlisten,
  };
}
