// A `fetch` over the shell's HTTP plugin: the request leaves through the shell's HTTP client, and
// the response body is a stream fed as the shell receives it (server-sent events and streaming
// calls read it as it comes). Aborting the signal, or cancelling the body, stops the transfer in
// the shell.
//
// Protocol: "plugin:http|fetch" {method, url, headers: [[name, value]], body?: base64} answers a
// request id; "fetch_send" {rid} answers the head {status, statusText, url, redirected, headers};
// "fetch_read_body" {rid, channel} hands the body to this view's request for "/_body/<channel>" of
// our own origin (channel: a random id of this page), whose response streams the bytes as they
// arrive, and answers when the body has ended: null, or the failure's text when it broke off (the
// stream itself only stops then); "fetch_cancel" / "fetch_cancel_body" {rid} stop it.
import { bytesToBase64 } from "./base64";
import { invoke } from "./bridge";
import { encodeMultipart, newBoundary } from "./multipart";

export type Unlisten = () => void;
export type Invoke = (cmd: string, args?: object) => Promise<unknown>;
export type Listen = (event: string, handler: (event: { payload: unknown }) => void) => Unlisten | Promise<Unlisten>;

interface FetchHead {
  status: number;
  statusText: string;
  url: string;
  redirected: boolean;
  headers: [string, string][];
}

const BODY_PATH = "/_body/";

// Statuses whose responses carry no body.
const NULL_BODY_STATUS = new Set([204, 205, 304]);

function abortReason(signal: AbortSignal): unknown {
  return signal.reason ?? new DOMException("The operation was aborted.", "AbortError");
}

function ignore(p: Promise<unknown>): void {
  p.catch(() => undefined);
}

// The bytes of the request's body and the headers to send with them. The web view cannot read a
// form holding a file back out of a request, so a form body is encoded here, with its own boundary.
async function outgoing(request: Request, body: BodyInit | null | undefined): Promise<{ bytes?: Uint8Array; headers: Headers }> {
  const headers = new Headers(request.headers);
  if (request.body === null) return { headers };
  if (!(body instanceof FormData)) return { bytes: new Uint8Array(await request.arrayBuffer()), headers };
  const { bytes, contentType } = await encodeMultipart(body, newBoundary());
  headers.set("content-type", contentType);
  return { bytes, headers };
}

// `_listen` is no longer used (bodies come through our own scheme); it stays until no caller passes it.
export function createShellFetch(invoke: Invoke): typeof fetch {
  const cancel = (rid: number) => ignore(invoke("plugin:http|fetch_cancel", { rid }));

  // The head, or the abort's reason as soon as the signal fires (the transfer is cancelled then).
  function send(rid: number, signal: AbortSignal): Promise<FetchHead> {
    return new Promise((resolve, reject) => {
      const onAbort = () => {
        reject(abortReason(signal));
        cancel(rid);
      };
      signal.addEventListener("abort", onAbort, { once: true });
      invoke("plugin:http|fetch_send", { rid }).then(
        (head) => {
          signal.removeEventListener("abort", onAbort);
          resolve(head as FetchHead);
        },
        (error) => {
          signal.removeEventListener("abort", onAbort);
          reject(signal.aborted ? abortReason(signal) : new TypeError(String(error)));
        },
      );
    });
  }

  function body(rid: number, signal: AbortSignal): ReadableStream<Uint8Array> {
    const channel = crypto.randomUUID();
    const inner = new AbortController();
    let reader: ReadableStreamDefaultReader<Uint8Array> | undefined;
    let ended: Promise<unknown> = Promise.resolve();
    let done = false;
    let onAbort = () => {};
    let fail = (_error: unknown) => {};
    const finish = () => {
      done = true;
      signal.removeEventListener("abort", onAbort);
      inner.abort();
    };
    return new ReadableStream<Uint8Array>({
      async start(controller) {
        fail = (error) => {
          if (done) return;
          finish();
          controller.error(error);
        };
        onAbort = () => {
          if (done) return;
          cancel(rid);
          fail(abortReason(signal));
        };
        signal.addEventListener("abort", onAbort, { once: true });
        ended = invoke("plugin:http|fetch_read_body", { rid, channel });
        ended.catch((error) => fail(new TypeError(String(error))));
        try {
          const response = await fetch(BODY_PATH + channel, { signal: inner.signal, cache: "no-store" });
          if (!response.ok || !response.body) throw new Error(`read body: ${response.status}`);
          reader = response.body.getReader();
        } catch (error) {
          if (done) return;
          cancel(rid);
          fail(new TypeError(String(error)));
        }
      },
      async pull(controller) {
        try {
          const piece = await reader?.read();
          if (done || !piece) return;
          if (!piece.done) return controller.enqueue(piece.value);
          await ended; // the end of the bytes is clean only when the shell says so
          if (done) return;
          finish();
          controller.close();
        } catch (error) {
          fail(new TypeError(String(error)));
        }
      },
      cancel() {
        if (done) return;
        finish();
        ignore(invoke("plugin:http|fetch_cancel_body", { rid }));
      },
    });
  }

  return async function shellFetch(input: RequestInfo | URL, init?: RequestInit): Promise<Response> {
    const request = new Request(input, init);
    const signal = init?.signal ?? request.signal;
    if (signal.aborted) throw abortReason(signal);
    const { bytes, headers: sent } = await outgoing(request, init?.body);
    const rid = (await invoke("plugin:http|fetch", {
      method: request.method,
      url: request.url,
      headers: [...sent],
      body: bytes && bytesToBase64(bytes),
    })) as number;
    if (signal.aborted) {
      cancel(rid);
      throw abortReason(signal);
    }
    const head = await send(rid, signal);
    if (signal.aborted) {
      cancel(rid);
      throw abortReason(signal);
    }
    const noBody = NULL_BODY_STATUS.has(head.status) || request.method === "HEAD";
    if (noBody) ignore(invoke("plugin:http|fetch_cancel_body", { rid }));
    const response = new Response(noBody ? null : body(rid, signal), { status: head.status, statusText: head.statusText });
    // A constructed response drops "set-cookie" and has no URL: give it the headers as received.
    const headers = new Headers();
    for (const [name, value] of head.headers) headers.append(name, value);
    Object.defineProperties(response, {
      headers: { value: headers },
      url: { value: head.url },
      redirected: { value: head.redirected },
    });
    return response;
  };
}

let shared: typeof fetch | undefined;

/** The page's one fetch over the shell's HTTP plugin. */
export const shellFetch: typeof fetch = (input, init) => {
  shared ??= createShellFetch(invoke);
  return shared(input, init);
};
