// The browsers paired with the account for web clipping: list, pair with the extension's code,
// disconnect.
import { API_BASE_URL, apiFetch, authHeaders } from "../../frame/service/session";

export interface ClipBrowser {
  id: string;
  name: string;
  createdAt: number;
  lastUsedAt?: number;
}

const PATH = "/api/v1/clip-browsers";

async function call<T>(path: string, init: RequestInit = {}): Promise<T> {
  const headers = new Headers({ "Content-Type": "application/json", ...authHeaders() });
  for (const [k, v] of new Headers(init.headers)) headers.set(k, v);
  const response = await apiFetch(`${API_BASE_URL}${path}`, { ...init, headers });
  if (!response.ok) {
    const body = (await response.json().catch(() => undefined)) as { message?: unknown } | undefined;
    throw new Error(typeof body?.message === "string" && body.message ? body.message : `HTTP ${response.status}`);
  }
  if (response.status === 204) return undefined as T;
  return (await response.json()) as T;
}

/** The paired browsers, newest first. */
export async function listClipBrowsers(): Promise<ClipBrowser[]> {
  const { browsers = [] } = await call<{ browsers?: ClipBrowser[] }>(PATH);
  return [...browsers].sort((a, b) => b.createdAt - a.createdAt);
}

/** Pairs the browser showing `code`; the code is sent trimmed and upper-cased. */
export async function pairClipBrowser(code: string): Promise<ClipBrowser> {
  const { browser } = await call<{ browser: ClipBrowser }>(PATH, {
    method: "POST",
    body: JSON.stringify({ code: code.trim().toUpperCase() }),
  });
  return browser;
}

export const disconnectClipBrowser = (id: string) => call<void>(`${PATH}/${encodeURIComponent(id)}`, { method: "DELETE" });
