export interface ServiceHandle {
  url: string;
  updateUrl: string;
  controlToken: string;
  reset(opts?: { fixture?: "test" | "empty" | "wechat"; accessTokenTtlSeconds?: number }): Promise<unknown>;
  seed(data: unknown): Promise<{ users: string[]; rarid: string[]; attachments: string[] }>;
  fail(fault: { path?: string; code?: string; status?: number; message?: string; times?: number; delayMs?: number }): Promise<unknown>;
  held(): Promise<number>;
  ping(user?: string): Promise<number>;
  setUpdateFiles(files: Record<string, unknown>): Promise<unknown>;
  signIn(username: string, password: string): Promise<string>;
  stop(): Promise<void>;
}

export function startService(options?: { port?: number; updatePort?: number }): Promise<ServiceHandle>;

export const testUsers: Record<"alice" | "bob", { name: string; username: string; password: string }>;
