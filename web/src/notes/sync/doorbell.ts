// The service's doorbell: a server-sent stream that rings ("event: ping") whenever the user's rarid
// change on the service. Reading it only signals; what to do on a ping is the caller's.
import { createEventSplitter, isPingEvent } from "./event-stream";

export const DOORBELL_PATH = "/api/v1/sync/events";

export class DoorbellHttpError extends Error {
  readonly status: number;
  constructor(status: number) {
    super(`sync doorbell HTTP ${status}`);
    this.name = "DoorbellHttpError";
    this.status = status;
  }
}

export interface DoorbellConnection {
  /** The service's base URL. */
  baseUrl: string;
  /** The service client's fetch (inside the shell: over the shell's HTTP plugin). */
  fetch: typeof globalThis.fetch;
  /** The current access token, if any. */
  accessToken(): string | undefined;
  /** Forces a refresh of the access token. */
  refreshAccessToken(): Promise<unknown>;
  /** Called on every sign of life of the stream: connected, or a chunk received. */
  onLife(): void;
}

/**
 * Opens the doorbell and reads it until the stream ends or the signal aborts; `onPing` runs once
 * per ping. A 401 is answered by one forced token refresh and a new attempt. Rejects with a
 * `DoorbellHttpError` for any other failed status.
 */
export async function openDoorbell(
  connection: DoorbellConnection,
  onPing: () => void,
  signal: AbortSignal,
  mayRefresh = true,
): Promise<void> {
  const headers: Record<string, string> = { Accept: "text/event-stream" };
  const token = connection.accessToken();
  if (token) headers.Authorization = `Bearer ${token}`;
  const response = await connection.fetch(connection.baseUrl + DOORBELL_PATH, { method: "GET", headers, signal });
  if (response.status === 401 && mayRefresh && !signal.aborted) {
    await response.body?.cancel().catch(() => undefined);
    await connection.refreshAccessToken();
    if (signal.aborted) return;
    return openDoorbell(connection, onPing, signal, false);
  }
  if (!response.ok) {
    await response.body?.cancel().catch(() => undefined);
    throw new DoorbellHttpError(response.status);
  }
  connection.onLife();
  if (!response.body) throw new Error("sync doorbell: response body not readable");
  const reader = response.body.getReader();
  const splitter = createEventSplitter();
  try {
    while (!signal.aborted) {
      const { done, value } = await reader.read();
      if (done) return;
      connection.onLife();
      for (const event of splitter.push(value)) if (isPingEvent(event)) onPing();
    }
  } finally {
    reader.cancel().catch(() => undefined);
  }
}
