export interface SpeechScript {
  text?: string;
  framesPerWord?: number;
  closeAfterFrames?: number;
  transcribeError?: { status: number; code: string; message: string };
  transcribeText?: string;
}

export interface SpeechLog {
  sessions: {
    session: string;
    frames: number;
    bytes: number;
    finished: boolean;
    closedEarly: boolean;
  }[];
  transcriptions: {
    mode?: string;
    session?: string;
    seq?: string;
    context?: string;
    filename?: string;
    type: string;
    size: number;
    header: string;
  }[];
}

export interface VoiceAiRefusal {
  status: number;
  code?: string;
  message?: string;
}

export interface VoiceAiScript {
  stage1?: { commandTags?: { name: string }[]; commandTodos?: string[] };
  done?: { title?: string; note?: string; inferredTags?: { name: string }[]; inferredTodos?: string[] };
  polishMode?: "done" | "no-done" | "broken" | "error-event";
  polishDelayMs?: number;
  polishError?: VoiceAiRefusal;
  summary?: unknown;
  summaryError?: VoiceAiRefusal;
  mindmap?: unknown;
  mindmapError?: VoiceAiRefusal;
  edit?: unknown;
  editError?: VoiceAiRefusal;
}

export interface ServiceHandle {
  url: string;
  updateUrl: string;
  controlToken: string;
  reset(opts?: {
    fixture?: "test" | "empty" | "wechat";
    accessTokenTtlSeconds?: number;
  }): Promise<unknown>;
  seed(
    data: unknown,
  ): Promise<{ users: string[]; rarid: string[]; attachments: string[] }>;
  fail(fault: {
    path?: string;
    code?: string;
    status?: number;
    body?: string;
    type?: string;
    message?: string;
    times?: number;
    delayMs?: number;
  }): Promise<unknown>;
  held(): Promise<number>;
  ping(user?: string): Promise<number>;
  setUpdateFiles(files: Record<string, unknown>): Promise<unknown>;
  speech(script: SpeechScript): Promise<unknown>;
  speechLog(): Promise<SpeechLog>;
  voiceAi(script: VoiceAiScript): Promise<unknown>;
  voiceAiLog(): Promise<{ requests: { path: string; body: Record<string, unknown> }[] }>;
  signIn(username: string, password: string): Promise<string>;
  stop(): Promise<void>;
}

export function startService(options?: {
  port?: number;
  updatePort?: number;
}): Promise<ServiceHandle>;

export const testUsers: Record<
  "alice" | "bob",
  { name: string; username: string; password: string }
>;
