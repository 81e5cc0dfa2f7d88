// The voice polish: a streamed request that turns a spoken transcript into a draft note, and the
// note text a draft is written as.
import { postJson, serviceTransport, type VoiceAiTransport } from "./request";

export interface PolishDraft {
  title: string;
  note: string;
  tags: string[];
  todos: string[];
}

export interface PolishResult {
  raw: string;
  draft: PolishDraft | null;
}

export type PolishStyle = "verbatim" | "note";

/** The polish failed with the service's code ("ai_upstream" when it gave none). */
export class PolishFailedError extends Error {
  readonly code: string;
  constructor(code: string) {
    super(`voice polish: ${code}`);
    this.name = "PolishFailedError";
    this.code = code;
  }
}

export interface Stage1Data {
  commandTags?: { name?: unknown }[];
  commandTodos?: unknown[];
}

export interface DoneData {
  title?: unknown;
  note?: unknown;
  inferredTags?: { name?: unknown }[];
  inferredTodos?: unknown[];
}

export interface PolishCallbacks {
  onStage1?(data: Stage1Data): void;
  onDone?(data: DoneData): void;
}

/** Cuts an event stream's text into events; answers the part after the last blank line. */
export function takeEvents(buffer: string, dispatch: (name: string, data: string) => void): string {
  const text = buffer.replaceAll("\r\n", "\n");
  const blocks = text.split("\n\n");
  const rest = blocks.pop() ?? "";
  for (const block of blocks) {
    let name = "message";
    const data: string[] = [];
    for (const line of block.split("\n")) {
      if (line.startsWith("event:")) name = line.slice(6).trim();
      else if (line.startsWith("data:")) data.push(line.slice(5).trim());
    }
    if (data.length > 0) dispatch(name, data.join("\n"));
  }
  return rest;
}

/** Runs the polish request; resolves when the stream ends, rejects on an `error` event or a refusal. */
export async function streamVoicePolish(
  { text, signal }: { text: string; signal?: AbortSignal },
  callbacks: PolishCallbacks,
  transport: VoiceAiTransport = serviceTransport,
): Promise<void> {
  const response = await postJson("ai/voice/polish", { text }, signal, transport);
  if (!response.ok) {
    let code = "ai_upstream";
    if (response.status === 400) {
      const body = (await response.json().catch(() => ({}))) as { code?: unknown };
      if (typeof body.code === "string" && body.code) code = body.code;
    }
    throw new PolishFailedError(code);
  }
  if (!response.body) throw new PolishFailedError("ai_upstream");
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let buffer = "";
  const dispatch = (name: string, data: string) => {
    let value: Record<string, unknown>;
    try {
      value = JSON.parse(data) as Record<string, unknown>;
    } catch {
      return;
    }
    if (name === "stage1") callbacks.onStage1?.(value as Stage1Data);
    else if (name === "done") callbacks.onDone?.(value as DoneData);
    else if (name === "error") throw new PolishFailedError(typeof value.code === "string" && value.code ? value.code : "ai_upstream");
  };
  for (;;) {
    const { value, done } = await reader.read();
    if (done) break;
    buffer = takeEvents(buffer + decoder.decode(value, { stream: true }), dispatch);
  }
}

/** Trimmed non-blank texts, later repeats (compared trimmed) dropped. */
function distinct(values: readonly unknown[]): string[] {
  const out: string[] = [];
  for (const value of values) {
    const text = typeof value === "string" ? value.trim() : "";
    if (text && !out.includes(text)) out.push(text);
  }
  return out;
}

const names = (list: unknown) => (Array.isArray(list) ? list.map((t: { name?: unknown }) => t?.name) : []);
const texts = (list: unknown) => (Array.isArray(list) ? (list as unknown[]) : []);

/** The draft of a transcript; without a `done` event, or with nothing in it, no draft. Errors propagate. */
export async function polishTranscript(
  text: string,
  signal?: AbortSignal,
  transport: VoiceAiTransport = serviceTransport,
): Promise<PolishResult> {
  const raw = text.trim();
  if (!raw) return { raw: "", draft: null };
  let stage1: Stage1Data = {};
  let done: DoneData | null = null;
  await streamVoicePolish({ text: raw, signal }, { onStage1: (data) => (stage1 = data), onDone: (data) => (done = data) }, transport);
  const last = done as DoneData | null;
  if (!last) return { raw, draft: null };
  const draft: PolishDraft = {
    title: typeof last.title === "string" ? last.title : "",
    note: typeof last.note === "string" ? last.note : "",
    tags: distinct([...names(stage1.commandTags), ...names(last.inferredTags)]),
    todos: distinct([...texts(stage1.commandTodos), ...texts(last.inferredTodos)]),
  };
  return { raw, draft: formatDictationDraft(draft).trim() ? draft : null };
}

/** A draft as note text: title heading, tags, note and to-dos, each part only when not empty. */
export function formatDictationDraft(draft: PolishDraft): string {
  const parts: string[] = [];
  if (draft.title.trim()) parts.push(`### ${draft.title.trim()}`);
  const tags = draft.tags.filter((t) => t.trim()).map((t) => `#${t.trim()}`);
  if (tags.length) parts.push(tags.join(" "));
  if (draft.note.trim()) parts.push(draft.note.trim());
  const todos = draft.todos.filter((t) => t.trim()).map((t) => `- [ ] ${t.trim()}`);
  if (todos.length) parts.push(todos.join("\n"));
  return parts.join("\n\n");
}

/** The text a dictation shows in a style: the raw words, or the draft (without title and tags inside another note). */
export function dictationText(result: PolishResult, style: PolishStyle, standalone: boolean): string {
  if (!result.draft || style === "verbatim") return result.raw;
  const draft = standalone ? result.draft : { ...result.draft, title: "", tags: [] };
  return formatDictationDraft(draft).trim() || result.raw;
}
