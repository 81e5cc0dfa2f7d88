// The one place that touches the shell's global objects. Outside the shell (a browser) they are
// absent and `isInShell` is false. Every native call of the interface goes through `invoke`:
// application commands by their bare names, plugin commands as "plugin:<name>|<command>".

export type Unlisten = () => void;
export interface NativeEvent<T> {
  event: string;
  id: number;
  payload: T;
}

interface ShellBridge {
  invoke(cmd: string, args?: object, options?: object): Promise<unknown>;
  metadata: { currentWindow: { label: string }; currentWebview: { windowLabel: string; label: string } };
}
interface ShellApi {
  event: {
    listen(event: string, handler: (e: NativeEvent<unknown>) => void): Promise<Unlisten>;
    emit(event: string, payload?: unknown): Promise<unknown>;
  };
}

declare global {
  interface Window {
    shellBridge?: ShellBridge;
    shellApi?: ShellApi;
  }
}

/** The scheme the shell serves our own pages from. */
export const SHELL_SCHEME = "app:";

/** True when the shell's bridge or its script interface is present, or the page came from the shell's scheme. */
export function isInShell(): boolean {
  if (typeof window === "undefined") return false;
  return window.shellBridge !== undefined || window.shellApi !== undefined || window.location?.protocol === SHELL_SCHEME;
}

/** True when commands can be sent (the bridge itself is present). */
export function hasBridge(): boolean {
  return typeof window !== "undefined" && window.shellBridge !== undefined;
}

/** True when the shell's event interface is present. */
export function hasShellEvents(): boolean {
  return typeof window !== "undefined" && window.shellApi?.event !== undefined;
}

function bridge(): ShellBridge {
  if (!window.shellBridge) throw new Error("native: not running inside the shell");
  return window.shellBridge;
}

/** Sends one command; settles with its answer or rejects with its rejection value. */
export async function invoke<T>(cmd: string, args: object = {}, options?: object): Promise<T> {
  return (await bridge().invoke(cmd, args, options)) as T;
}

export function listen<T>(event: string, handler: (e: NativeEvent<T>) => void): Promise<Unlisten> {
  if (!window.shellApi) return Promise.reject(new Error("native: not running inside the shell"));
  return window.shellApi.event.listen(event, handler as (e: NativeEvent<unknown>) => void);
}

export function currentWindowLabel(): string | undefined {
  return typeof window === "undefined" ? undefined : window.shellBridge?.metadata.currentWindow.label;
}
