// The AI client's errors and how they read, and its REST requests. Every AI feature raises one of the
// two classes, so the screens tell a failure of the service's AI apart from a connection that did not
// get through.
import { API_BASE_URL, apiFetch, authHeaders } from "./session";

/** The AI codes the service answers with; any other code reads as "ai_internal". */
export const AI_ERROR_CODES = [
  "ai_disabled",
  "ai_not_configured",
  "ai_rate_limited",
  "ai_timeout",
  "ai_upstream",
  "ai_parse",
  "ai_empty",
  "ai_internal",
  "ai_luhmann_is_article",
  "ai_article_too_long",
] as const;

export type AIErrorCode = (typeof AI_ERROR_CODES)[number];

const isAIErrorCode = (code: string): code is AIErrorCode => (AI_ERROR_CODES as readonly string[]).includes(code);

/** The service's AI refused or failed: `aiCode` is one of the known codes. */
export class AIRequestError extends Error {
  readonly aiCode: AIErrorCode;
  constructor(code: string, message?: string) {
    super(message ?? code);
    this.name = "AIRequestError";
    this.aiCode = isAIErrorCode(code) ? code : "ai_internal";
  }
}

/** The AI request did not reach the service. */
export class AINetworkError extends Error {
  readonly aiCode = "ai_network";
  constructor(message = "ai network error") {
    super(message);
    this.name = "AINetworkError";
  }
}

/** The text of an AI failure code: the network text, a known code's "ai.error.*" text, else the fallback key's. */
export function aiErrorMessage(t: (key: string) => string, code: string, fallbackKey: string): string {
  if (code === "ai_network") return t("ai.error.network");
  if (isAIErrorCode(code)) return t(`ai.error.${code.slice("ai_".length).replaceAll("_", "-")}`);
  return t(fallbackKey);
}

export interface TranscribeOptions {
  /** "segment" for live segments, "final" for a whole recording or a gap. */
  mode?: "segment" | "final";
  session?: string;
  seq?: number;
  /** The last words transcribed so far in the session. */
  context?: string;
  /** Aborts the request after this many milliseconds. */
  timeoutMs?: number;
}

/** The form of a batch transcription: the file, then each field that is given (texts only when not empty). */
export function transcribeForm(file: File, options: TranscribeOptions): FormData {
  const form = new FormData();
  form.append("file", file, file.name);
  if (options.mode) form.append("mode", options.mode);
  if (options.session) form.append("session", options.session);
  if (options.seq !== undefined) form.append("seq", String(options.seq));
  if (options.context) form.append("context", options.context);
  return form;
}

/** The error of a refused AI request: the body's message (else "HTTP " and the status), with its "ai_" code. */
async function refusal(response: Response): Promise<Error> {
  let body: { code?: unknown; message?: unknown } = {};
  try {
    body = (await response.json()) as typeof body;
  } catch {
    // A body that is not JSON leaves the status to speak.
  }
  const message = typeof body.message === "string" && body.message ? body.message : `HTTP ${response.status}`;
  if (typeof body.code === "string" && body.code.startsWith("ai_")) return new AIRequestError(body.code, message);
  return new Error(message);
}

export interface AiClientDeps {
  baseUrl: string;
  fetch: (input: string, init: RequestInit) => Promise<Response>;
  authHeaders: () => Record<string, string>;
}

/** The AI client over a service address and a fetch; `aiClient` is the one of the built service. */
export function createAiClient(deps: AiClientDeps) {
  return {
    /** Sends a recording to the batch transcription; answers its text (empty when the answer has none). */
    async transcribeAudio(file: File, options: TranscribeOptions = {}): Promise<string> {
      const signal = options.timeoutMs === undefined ? undefined : AbortSignal.timeout(options.timeoutMs);
      const response = await deps.fetch(`${deps.baseUrl}/api/v1/ai/transcribe`, {
        method: "POST",
        headers: deps.authHeaders(),
        body: transcribeForm(file, options),
        signal,
      });
      if (!response.ok) throw await refusal(response);
      const answer = (await response.json()) as { text?: unknown };
      return typeof answer.text === "string" ? answer.text : "";
    },
  };
}

export type AiClient = ReturnType<typeof createAiClient>;

export const aiClient: AiClient = createAiClient({ baseUrl: API_BASE_URL, fetch: apiFetch, authHeaders });
