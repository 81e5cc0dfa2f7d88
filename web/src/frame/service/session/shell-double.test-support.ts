// The shell as the session sees it in tests: the token commands over an in-memory store, and the
// HTTP plugin carried out with real requests over loopback, each one recorded; the page's request
// for a body on its own scheme ("/_body/<channel>") is answered with that response's body. A test
// can hold back the answer of a stored refresh token, or a request before it is sent, to order a race.
import { base64ToBytes } from "../../native/base64";
import { installFakeShell, type FakeShell } from "../../testing/fake-shell";

export interface SentRequest {
  url: string;
  headers: Headers;
}

export interface ShellDouble {
  shell: FakeShell;
  store: { token: string | null; expires: string | null; refresh: string | null };
  sent: SentRequest[];
  /** The requests sent to one service method ("AuthService/RefreshToken"). */
  sentTo(method: string): SentRequest[];
  /**
   * Holds back the next refresh token stored ("save_refresh_token": the token is stored, its answer
   * waits) or the next request to a service method before it is sent.
   */
  hold(what: "save_refresh_token" | { method: string }): Held;
}

export interface Held {
  /** Settles once the command or request is being held. */
  reached: Promise<void>;
  release(): void;
}

function heldPoint(): Held & { wait(): Promise<void> } {
  let reach!: () => void;
  let release!: () => void;
  const reached = new Promise<void>((resolve) => (reach = resolve));
  const released = new Promise<void>((resolve) => (release = resolve));
  return { reached, release, wait: () => (reach(), released) };
}

/** `answers` adds commands of the test's own (a value, or a function of the arguments). */
export function installShellDouble(answers: NonNullable<Parameters<typeof installFakeShell>[0]>["answers"] = {}): ShellDouble {
  const store: ShellDouble["store"] = { token: null, expires: null, refresh: null };
  const sent: SentRequest[] = [];
  const requests = new Map<number, { method: string; url: string; headers: [string, string][]; body?: string }>();
  const responses = new Map<number, Response>();
  // A body is handed over by channel, whichever of its two requests comes first.
  const bodies = new Map<string, { promise: Promise<Response>; resolve(r: Response): void }>();
  const bodyOf = (channel: string) => {
    let entry = bodies.get(channel);
    if (!entry) {
      let resolve!: (r: Response) => void;
      const promise = new Promise<Response>((r) => (resolve = r));
      bodies.set(channel, (entry = { promise, resolve }));
    }
    return entry;
  };
  const loopback = globalThis.fetch;
  globalThis.fetch = (input, init) => {
    const url = String(input instanceof Request ? input.url : input);
    if (!url.startsWith("/_body/")) return loopback(input, init);
    return bodyOf(url.slice("/_body/".length)).promise.then((r) => new Response(r.body));
  };
  let nextRid = 1;
  type Args = Record<string, unknown>;
  const holds = new Map<string, ReturnType<typeof heldPoint>>();
  const hold: ShellDouble["hold"] = (what) => {
    const point = heldPoint();
    holds.set(what === "save_refresh_token" ? what : `/lumbrel.api.v1.${what.method}`, point);
    return point;
  };
  const waitIfHeld = async (key: string) => {
    const point = holds.get(key);
    holds.delete(key);
    await point?.wait();
  };

  const shell: FakeShell = installFakeShell({
    answers: {
      save_token: ({ token, expires }: Args) => ((store.token = token as string), (store.expires = expires as string), null),
      get_token: () => [store.token, store.expires],
      clear_token: () => ((store.token = store.expires = null), null),
      get_refresh_token: () => store.refresh,
      save_refresh_token: async ({ token }: Args) => {
        store.refresh = token as string;
        await waitIfHeld("save_refresh_token");
        return null;
      },
      clear_refresh_token: () => ((store.refresh = null), null),
      "plugin:http|fetch": (args: Args) => {
        const rid = nextRid++;
        requests.set(rid, args as never);
        return rid;
      },
      "plugin:http|fetch_send": async ({ rid }: Args) => {
        const request = requests.get(rid as number)!;
        await waitIfHeld(new URL(request.url).pathname);
        const headers = new Headers(request.headers);
        sent.push({ url: request.url, headers });
        const body = request.body === undefined ? undefined : (base64ToBytes(request.body) as Uint8Array<ArrayBuffer>);
        const response = await fetch(request.url, { method: request.method, headers, body, redirect: "manual" });
        responses.set(rid as number, response);
        const head: [string, string][] = [...response.headers].filter(([name]) => name !== "set-cookie");
        for (const cookie of response.headers.getSetCookie()) head.push(["set-cookie", cookie]);
        return { status: response.status, statusText: response.statusText, url: request.url, redirected: false, headers: head };
      },
      "plugin:http|fetch_read_body": ({ rid, channel }: Args) => {
        bodyOf(channel as string).resolve(responses.get(rid as number)!);
        return null;
      },
      "plugin:http|fetch_cancel": () => null,
      "plugin:http|fetch_cancel_body": () => null,
      ...answers,
    },
  });
  const remove = shell.remove;
  shell.remove = () => {
    globalThis.fetch = loopback;
    remove();
  };
  const sentTo = (method: string) => sent.filter((r) => new URL(r.url).pathname.endsWith(`/lumbrel.api.v1.${method}`));
  return { shell, store, sent, sentTo, hold };
}
