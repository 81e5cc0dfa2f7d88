import type { Interceptor, Transport } from "@connectrpc/connect";
import { createConnectTransport } from "@connectrpc/connect-web";

export interface ServiceTransportOptions {
  /** The service's base URL; calls go to base + "/lumbrel.api.v1.<Service>/<Method>". */
  baseUrl: string;
  /** The fetch every call goes through (inside the shell: the HTTP plugin's fetch). */
  fetch: typeof globalThis.fetch;
  /** "json" for every call but the token refresh, which travels as binary protocol buffers. */
  format?: "json" | "binary";
  interceptors?: Interceptor[];
}

/**
 * A Connect transport for the note service. No default time-out is set: a call ends early only
 * when its caller aborts it. Fields at their default value are left out of the JSON written, and
 * fields this client does not know are ignored when reading.
 */
export function createServiceTransport(options: ServiceTransportOptions): Transport {
  const fetchFn = options.fetch;
  return createConnectTransport({
    baseUrl: options.baseUrl,
    useBinaryFormat: options.format === "binary",
    // Wrapped so that a fetch which depends on its receiver (the browser's) keeps working.
    fetch: (input, init) => fetchFn(input, init),
    interceptors: options.interceptors ?? [],
    jsonOptions: { ignoreUnknownFields: true },
  });
}
