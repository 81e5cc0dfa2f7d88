// The AI provider's settings on the service (administrators): read, save and a connection test.
import { API_BASE_URL, apiFetch, authHeaders } from "../../frame/service/session";

export interface AiSettings {
  baseUrl: string;
  apiKey: string;
  model: string;
  modelFast: string;
  visionModel: string;
  timeout: number;
  systemPrompt: string;
  rateLimit: number;
  enabled: boolean;
}
export const AI_DEFAULTS: AiSettings = {
  baseUrl: "",
  apiKey: "",
  model: "",
  modelFast: "",
  visionModel: "",
  timeout: 30,
  systemPrompt: "",
  rateLimit: 30,
  enabled: false,
};

export interface ConnectionResult {
  success: boolean;
  message?: string;
  durationMs?: number;
  modelAvailable?: boolean;
  modelInfo?: { name?: string; version?: string; contextLength?: number };
  errorCode?: string;
  errorDetails?: string;
}

async function call<T>(path: string, init: RequestInit = {}): Promise<T> {
  const headers = new Headers({ "Content-Type": "application/json", ...authHeaders() });
  const response = await apiFetch(`${API_BASE_URL}/api/v1/ai${path}`, { ...init, headers });
  const body = (await response.json().catch(() => undefined)) as (T & { message?: unknown }) | undefined;
  if (!response.ok) throw new Error(typeof body?.message === "string" ? body.message : `HTTP ${response.status}`);
  return body as T;
}

export const readAiSettings = async () => ({ ...AI_DEFAULTS, ...(await call<Partial<AiSettings>>("/settings")) });
export const saveAiSettings = (s: AiSettings) => call<AiSettings>("/settings", { method: "PATCH", body: JSON.stringify(s) });
export const testAiConnection = (s: Pick<AiSettings, "baseUrl" | "apiKey" | "model" | "timeout">) =>
  call<ConnectionResult>("/test-connection", { method: "POST", body: JSON.stringify(s) });

/** A base URL on this machine or the local network needs no API key. */
export function isLocalService(baseUrl: string): boolean {
  try {
    const host = new URL(baseUrl).hostname;
    return ["localhost", "127.0.0.1", "0.0.0.0"].includes(host) || host.endsWith(".local");
  } catch {
    return false;
  }
}
