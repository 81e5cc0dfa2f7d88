// How a failed summary, mind map or tidy reads: a title and a detail joined by " · ".
import { AINetworkError, AIRequestError, aiErrorMessage } from "../../frame/service/ai-client";
import { ClipAIContentChangedError, ClipAITooLongError } from "../../clipping";
import { PolishFailedError } from "./polish";
import { VoiceAiTooLongError } from "./request";

type T = (key: string) => string;

const pair = (t: T, title: string, detail: string) => `${t(title)} · ${t(detail)}`;

export function generationErrorText(t: T, error: unknown, kind: "summary" | "mindmap"): string {
  if (error instanceof VoiceAiTooLongError) return pair(t, "voice-ai.summary-too-long", "voice-ai.summary-too-long-desc");
  if (error instanceof AINetworkError) return pair(t, "voice-ai.summary-network", "voice-ai.summary-network-desc");
  if (error instanceof ClipAITooLongError) return pair(t, `voice-ai.${kind}-text-too-long`, `voice-ai.${kind}-text-too-long-desc`);
  if (error instanceof ClipAIContentChangedError)
    return pair(t, "voice-ai.summary-content-changed", "voice-ai.summary-content-changed-desc");
  const code = error instanceof AIRequestError ? error.aiCode : "";
  if (code === "ai_timeout") return pair(t, "voice-edit.timeout-title", "voice-edit.timeout-desc");
  if (code === "ai_rate_limited") return pair(t, "voice-ai.summary-rate-limited", "voice-ai.summary-rate-limited-desc");
  if (code === "ai_disabled" || code === "ai_not_configured") return pair(t, "voice-edit.ai-disabled-title", "voice-edit.ai-disabled-desc");
  if (code === "ai_parse" || code === "ai_empty") return pair(t, `voice-ai.${kind}-empty-result`, `voice-ai.${kind}-failed-desc`);
  return pair(t, kind === "summary" ? "voice-ai.summary-failed" : "voice-ai.mindmap-failed", `voice-ai.${kind}-failed-desc`);
}

export function tidyErrorText(t: T, error: unknown): string {
  if (error instanceof AINetworkError) return t("ai.error.network");
  if (error instanceof PolishFailedError) {
    if (error.code === "text_too_long") return t("voice-edit.text-too-long-title");
    if (error.code === "network") return t("ai.error.network");
    return aiErrorMessage(t, error.code, "voice-ai.tidy-failed");
  }
  return t("voice-ai.tidy-failed");
}
