// The service's voice-edit interpreter and the suggestion dismissal.
import { AINetworkError } from "../../frame/service/ai-client";
import { postJson, serviceTransport, type VoiceAiTransport } from "../ai/request";
import type { VoiceEditOp } from "./ops";

/** A voice-edit request failed with `code` ("timeout", "network", the service's code or "ai_upstream"). */
export class VoiceEditRequestError extends Error {
  readonly code: string;
  constructor(code: string) {
    super(`voice edit: ${code}`);
    this.name = "VoiceEditRequestError";
    this.code = code;
  }
}

export const VOICE_EDIT_TIMEOUT_MS = 30_000;

/** Asks the interpreter for the operation of `instruction` on `content`; an abort by `signal` passes through. */
export async function requestVoiceEdit(
  content: string,
  instruction: string,
  signal: AbortSignal,
  transport: VoiceAiTransport = serviceTransport,
  timeoutMs = VOICE_EDIT_TIMEOUT_MS,
): Promise<VoiceEditOp> {
  const own = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    own.abort();
  }, timeoutMs);
  const follow = () => own.abort();
  signal.addEventListener("abort", follow);
  try {
    const response = await postJson("ai/voice/edit", { content, instruction }, own.signal, transport);
    const body = (await response.json().catch(() => ({}))) as Record<string, unknown>;
    if (!response.ok) throw new VoiceEditRequestError(typeof body.code === "string" && body.code ? body.code : "ai_upstream");
    if (typeof body.op !== "string") throw new VoiceEditRequestError("ai_upstream");
    return body as VoiceEditOp;
  } catch (failure) {
    if (timedOut) throw new VoiceEditRequestError("timeout");
    if (signal.aborted) throw failure;
    if (failure instanceof AINetworkError) throw new VoiceEditRequestError("network");
    throw failure;
  } finally {
    clearTimeout(timer);
    signal.removeEventListener("abort", follow);
  }
}

/** Reports the answer to a suggestion; a refusal or a transport failure is only logged. */
export async function dismissVoiceCommand(
  attachment: string,
  executed: boolean,
  transport: VoiceAiTransport = serviceTransport,
): Promise<void> {
  try {
    const response = await postJson("ai/voice-command/dismiss", { attachment, executed }, undefined, transport);
    if (!response.ok) console.warn("dismiss voice command suggestion failed", response.status);
  } catch (failure) {
    console.warn("dismiss voice command suggestion failed", failure);
  }
}
