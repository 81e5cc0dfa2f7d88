// The AI client's errors and how they read. Every AI feature raises one of the two classes, so the
// screens tell a failure of the service's AI apart from a connection that did not get through.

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
