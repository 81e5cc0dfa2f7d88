// The live speech-to-text connection: JSON control messages and binary PCM16 frames to the service,
// partial and final sentences back. Inside the shell it runs over the shell's WebSocket plugin,
// elsewhere over the page's WebSocket.
import { connectSocket, invoke, isInShell, listen, type ShellSocket, type SocketMessage } from "../frame/native";

export interface SttMessage {
  type: string;
  [key: string]: unknown;
}

const FINISH_WAIT_MS = 10_000;

/** The URL with its access token hidden, for log lines. */
export function redactToken(url: string): string {
  return url.replace(/([?&]access_token=)[^&#]*/g, "$1<redacted>");
}

/** A control message of the service, or none for a text that is not JSON or has no text `type`. */
export function readSttMessage(text: string): SttMessage | undefined {
  try {
    const value = JSON.parse(text) as unknown;
    if (value && typeof value === "object" && typeof (value as SttMessage).type === "string") return value as SttMessage;
  } catch {
    // Not JSON: ignored.
  }
  return undefined;
}

interface Transport {
  send(message: string | Uint8Array): void;
  close(): void;
  isOpen(): boolean;
}

export class RealtimeSttClient {
  /** Every message of the service, before the client acts on it. */
  onEvent: ((message: SttMessage) => void) | undefined;
  /** The connection closed (by either side or by failure). */
  onClose: (() => void) | undefined;
  private transport: Transport | undefined;
  private listening = true;
  private finishing: ((text: string) => void) | undefined;

  async connect(url: string): Promise<void> {
    this.transport = isInShell() ? await this.connectShell(url) : await this.connectPage(url);
  }

  start(session: string): void {
    this.sendJson({ type: "start", session });
  }

  sendPcm(bytes: Uint8Array): void {
    if (this.isOpen()) this.transport?.send(bytes);
  }

  pause(): void {
    this.sendJson({ type: "pause" });
  }

  resume(): void {
    this.sendJson({ type: "resume" });
  }

  /** Asks for the final text: the "done" text, or empty on "error", a close or after 10 s. */
  finish(): Promise<string> {
    if (!this.isOpen()) return Promise.resolve("");
    return new Promise((resolve) => {
      const timer = setTimeout(() => settle(""), FINISH_WAIT_MS);
      const settle = (text: string) => {
        clearTimeout(timer);
        this.finishing = undefined;
        resolve(text);
      };
      this.finishing = settle;
      this.sendJson({ type: "finish" });
    });
  }

  isOpen(): boolean {
    return this.transport?.isOpen() ?? false;
  }

  close(): void {
    this.finishing?.("");
    this.listening = false;
    this.transport?.close();
  }

  private sendJson(message: object): void {
    if (this.isOpen()) this.transport?.send(JSON.stringify(message));
  }

  private receive(text: string): void {
    if (!this.listening) return;
    const message = readSttMessage(text);
    if (!message) return;
    this.onEvent?.(message);
    if (message.type === "done") this.finishing?.(typeof message.text === "string" ? message.text : "");
    else if (message.type === "error") this.finishing?.("");
  }

  private closed(): void {
    this.finishing?.("");
    if (this.listening) this.onClose?.();
  }

  private async connectShell(url: string): Promise<Transport> {
    let open = true;
    const onMessage = (message: SocketMessage) => {
      if (message.type === "Text") this.receive(message.data);
      else if (message.type === "Close") {
        open = false;
        this.closed();
      }
    };
    const shell: ShellSocket = await connectSocket(invoke, listen, url, onMessage);
    return {
      send: (message) => void shell.send(message).catch(() => {}),
      close: () => {
        if (!open) return shell.unlisten();
        open = false;
        void shell.close(1000).catch(() => {});
        shell.unlisten();
      },
      isOpen: () => open,
    };
  }

  private connectPage(url: string): Promise<Transport> {
    return new Promise((resolve, reject) => {
      const ws = new WebSocket(url);
      ws.binaryType = "arraybuffer";
      let opened = false;
      ws.onopen = () => {
        opened = true;
        resolve({
          send: (message) => ws.send(message as string | ArrayBufferView<ArrayBuffer>),
          close: () => ws.close(1000),
          isOpen: () => ws.readyState === WebSocket.OPEN,
        });
      };
      ws.onmessage = (event: MessageEvent) => {
        if (typeof event.data === "string") this.receive(event.data);
      };
      const fail = () => {
        if (!opened) reject(new Error("STT_REALTIME_CONNECT_FAILED"));
        else this.closed();
      };
      ws.onerror = () => {
        if (!opened) fail();
      };
      ws.onclose = fail;
    });
  }
}
