// Fetching a file of the service with the access token: on a 401 the session's token is refreshed once
// and the request repeated. Answers that meet a token renewed meanwhile repeat with it, so that
// parallel 401s cause one refresh.
export interface ProtectedFetchDeps {
  fetch(url: string, init: RequestInit): Promise<Response>;
  isOwnServiceUrl(url: string): boolean;
  accessToken(): string | undefined;
  /** The session's single-flight refresh. */
  refresh(): Promise<void>;
}

export interface FetchedBytes {
  ok: boolean;
  status: number;
  bytes?: Uint8Array;
}

export function createProtectedFetch(deps: ProtectedFetchDeps) {
  const get = async (url: string, token: string | undefined) => {
    const headers: Record<string, string> = token ? { Authorization: `Bearer ${token}` } : {};
    return deps.fetch(url, { method: "GET", headers });
  };
  const drop = (response: Response) => response.arrayBuffer().catch(() => undefined);

  /** The bytes of a successful answer, else the last status; an unsuccessful answer is read to its end and dropped. */
  return async function fetchProtected(url: string): Promise<FetchedBytes> {
    const own = deps.isOwnServiceUrl(url);
    const sent = own ? deps.accessToken() : undefined;
    let response = await get(url, sent);
    if (own && response.status === 401) {
      await drop(response);
      try {
        if (deps.accessToken() === sent) await deps.refresh();
        response = await get(url, deps.accessToken());
      } catch {
        return { ok: false, status: 401 };
      }
    }
    if (!response.ok) {
      await drop(response);
      return { ok: false, status: response.status };
    }
    return { ok: true, status: response.status, bytes: new Uint8Array(await response.arrayBuffer()) };
  };
}
