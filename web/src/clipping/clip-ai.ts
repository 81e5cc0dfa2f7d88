// The AI summary and mind map of a clipped article, computed by the service from the memo: the
// request (content hash, request id, regeneration), the normalised answers and the mapped failures.
import { ConnectError } from "../frame/service/api";
import { AIRequestError } from "../frame/service/ai-client";
import { linkClipServiceClient } from "../frame/service/session/clients";
import type { LinkClipClient } from "./clip-service";
import { sha256 } from "./sha256";

export interface ClipAiRequest {
  memoName: string;
  expectedContentHash: string;
  requestId: string;
  regenerate: boolean;
  signal?: AbortSignal;
}

export interface ClipSummary {
  gist: string;
  points: string[];
  overview?: string;
  note?: string;
  keyFacts?: string[];
}

export interface ClipMindmap {
  root: string;
  branches: { title: string; children: string[] }[];
}

export class ClipAITooLongError extends Error {
  readonly code = "text_too_long";
  constructor() {
    super("clip ai input too long");
    this.name = "ClipAITooLongError";
  }
}

export class ClipAIContentChangedError extends Error {
  readonly code = "content_changed";
  constructor() {
    super("clip content changed");
    this.name = "ClipAIContentChangedError";
  }
}

const SERVICE_CODES = new Set([
  "content_changed",
  "text_too_long",
  "invalid_request",
  "ai_disabled",
  "ai_not_configured",
  "ai_rate_limited",
  "ai_timeout",
  "ai_upstream",
  "ai_parse",
  "ai_empty",
  "ai_internal",
  "ai_canceled",
]);

/** A failure of either call as the error the AI panel shows. */
export function mapClipAiError(failure: unknown): Error {
  if (failure instanceof ConnectError) {
    const code = (failure.rawMessage || failure.message).trim();
    if (code === "text_too_long") return new ClipAITooLongError();
    if (code === "content_changed") return new ClipAIContentChangedError();
    if (SERVICE_CODES.has(code)) return new AIRequestError(code);
  }
  return new AIRequestError("ai_upstream");
}

/** Trimmed texts without blanks and repeats (the first kept). */
function distinctTexts(values: readonly unknown[]): string[] {
  const out: string[] = [];
  for (const v of values) {
    if (typeof v !== "string") continue;
    const text = v.trim();
    if (text && !out.includes(text)) out.push(text);
  }
  return out;
}

const MAX_POINTS = 5;
const MAX_BRANCHES = 5;
const MAX_CHILDREN = 3;

export function normaliseClipSummary(answer: {
  gist: string;
  overview: string;
  points: readonly unknown[];
  keyFacts: readonly unknown[];
  note: string;
}): ClipSummary {
  const gist = answer.gist.trim();
  if (!gist) throw new AIRequestError("ai_parse");
  const summary: ClipSummary = { gist, points: distinctTexts(answer.points).slice(0, MAX_POINTS) };
  const overview = answer.overview.trim();
  if (overview) summary.overview = overview;
  const note = answer.note.trim();
  if (note) summary.note = note;
  if (answer.keyFacts.every((f) => typeof f === "string")) {
    const facts = distinctTexts(answer.keyFacts);
    if (facts.length > 0) summary.keyFacts = facts;
  }
  return summary;
}

export function normaliseClipMindmap(answer: {
  root: string;
  branches: readonly { title: string; children: readonly unknown[] }[];
}): ClipMindmap {
  const root = answer.root.trim();
  const branches = answer.branches
    .map((b) => ({
      title: b.title.trim(),
      children: b.children
        .filter((c): c is string => typeof c === "string" && c.trim() !== "")
        .map((c) => c.trim())
        .slice(0, MAX_CHILDREN),
    }))
    .filter((b) => b.title && b.children.length > 0)
    .slice(0, MAX_BRANCHES);
  if (!root || branches.length < 2) throw new AIRequestError("ai_parse");
  return { root, branches };
}

async function call<T>(run: () => Promise<T>, signal?: AbortSignal): Promise<T> {
  try {
    return await run();
  } catch (failure) {
    // An aborted call's failure goes on unchanged: it shows nothing.
    if (signal?.aborted) throw failure;
    throw mapClipAiError(failure);
  }
}

export async function requestClipSummary(
  { signal, ...request }: ClipAiRequest,
  client: LinkClipClient = linkClipServiceClient,
): Promise<{ summary: ClipSummary; cached: boolean }> {
  const answer = await call(() => client.generateClipSummary(request, { signal }), signal);
  return { summary: normaliseClipSummary(answer), cached: answer.cached };
}

export async function requestClipMindmap(
  { signal, ...request }: ClipAiRequest,
  client: LinkClipClient = linkClipServiceClient,
): Promise<{ mindmap: ClipMindmap; cached: boolean }> {
  const answer = await call(() => client.generateClipMindmap(request, { signal }), signal);
  return { mindmap: normaliseClipMindmap(answer), cached: answer.cached };
}

/**
 * The SHA-256 digest of the content's UTF-8 bytes as 64 lower-case hexadecimal digits: the platform's
 * digest where there is one, else the built-in one.
 */
export async function clipContentHash(content: string): Promise<string> {
  const bytes = new TextEncoder().encode(content);
  // Outside a secure context (and on some platforms) there is no `crypto.subtle`.
  const subtle = (globalThis.crypto as Partial<Crypto> | undefined)?.subtle;
  const digest = subtle ? new Uint8Array(await subtle.digest("SHA-256", bytes)) : sha256(bytes);
  return [...digest].map((b) => b.toString(16).padStart(2, "0")).join("");
}

/**
 * The request-id record of one kind of request (summary or mind map): the last {memo, hash, id} and
 * whether the last attempt for a memo was a failed regeneration.
 */
export class ClipAiRequestRecord {
  private last: { memoName: string; hash: string; requestId: string } | null = null;
  private failedRegeneration = new Set<string>();

  /** The request id and regeneration flag of the next request. */
  next(memoName: string, hash: string, regenerate: boolean): { requestId: string; regenerate: boolean } {
    const again = regenerate || this.failedRegeneration.has(memoName);
    const reuse = !again && this.last?.memoName === memoName && this.last.hash === hash;
    const requestId = reuse && this.last ? this.last.requestId : crypto.randomUUID();
    this.last = { memoName, hash, requestId };
    return { requestId, regenerate: again };
  }

  succeeded(memoName: string): void {
    this.last = null;
    this.failedRegeneration.delete(memoName);
  }

  failed(memoName: string, regenerate: boolean): void {
    if (regenerate) this.failedRegeneration.add(memoName);
    else this.failedRegeneration.delete(memoName);
  }
}
