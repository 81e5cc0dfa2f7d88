// The voice AI's requests to the service: the JSON calls of summary and mind map, their failures as
// the AI client's errors, and the text they are sent.
import { AINetworkError, AIRequestError } from "../../frame/service/ai-client";
import { API_BASE_URL, apiFetch, authHeaders } from "../../frame/service/session";
import { parseFrontMatter, removeAudioMarkerLines } from "../../notes";
import { stripVoiceAiCache } from "./cache";
import { stripSummaryBlock } from "./summary-block";

/** The service refused a text over its input limit. */
export class VoiceAiTooLongError extends Error {
  readonly code = "text_too_long";
  constructor() {
    super("voice ai: text too long");
    this.name = "VoiceAiTooLongError";
  }
}

export interface VoiceAiTransport {
  baseUrl: string;
  fetch: (input: string, init: RequestInit) => Promise<Response>;
  authHeaders: () => Record<string, string>;
}

export const serviceTransport: VoiceAiTransport = { baseUrl: API_BASE_URL, fetch: apiFetch, authHeaders };

/** POSTs `body` as JSON to "/api/v1/" + `path`; a transport failure is an abort or `AINetworkError`. */
export async function postJson(
  path: string,
  body: unknown,
  signal: AbortSignal | undefined,
  transport: VoiceAiTransport,
): Promise<Response> {
  try {
    return await transport.fetch(`${transport.baseUrl}/api/v1/${path}`, {
      method: "POST",
      headers: { ...transport.authHeaders(), "content-type": "application/json" },
      body: JSON.stringify(body),
      signal,
    });
  } catch (failure) {
    if (signal?.aborted) throw failure;
    throw new AINetworkError(failure instanceof Error ? failure.message : String(failure));
  }
}

const readJson = async (response: Response): Promise<Record<string, unknown>> => {
  try {
    const value = (await response.json()) as unknown;
    return typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  } catch {
    return {};
  }
};

/** Sends `text` to "/api/v1/ai/" + `path`; answers the JSON body (an unreadable one as {}). */
export async function requestVoiceAi(
  path: string,
  text: string,
  signal?: AbortSignal,
  transport: VoiceAiTransport = serviceTransport,
): Promise<Record<string, unknown>> {
  const response = await postJson(`ai/${path}`, { text }, signal, transport);
  const body = await readJson(response);
  if (response.ok) return body;
  const code = typeof body.code === "string" ? body.code : "";
  if (code === "text_too_long") throw new VoiceAiTooLongError();
  if (code.startsWith("ai_")) throw new AIRequestError(code, typeof body.message === "string" ? body.message : undefined);
  throw new AIRequestError(response.status === 429 ? "ai_rate_limited" : "ai_upstream");
}

/** The text summary and mind map are made from: no cache line, summary block, front matter or audio-marker lines. */
export function voiceAiText(content: string): string {
  const withoutBlocks = stripSummaryBlock(stripVoiceAiCache(content));
  const fm = parseFrontMatter(withoutBlocks);
  const body = fm.kind === "ok" ? fm.body : withoutBlocks;
  return removeAudioMarkerLines(body);
}
