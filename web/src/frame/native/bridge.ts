// The one place that touches the shell's global objects. Outside the shell (a browser) they are
// absent and `isInShell` is false.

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

export function isInShell(): boolean {
  return typeof window !== "undefined" && window.shellBridge !== undefined;
}

function bridge(): ShellBridge {
  if (!window.shellBridge) throw new Error("native: not running inside the shell");
  return window.shellBridge;
}

export function invoke<T>(cmd: string, args: object = {}): Promise<T> {
  return bridge().invoke(cmd, args) as Promise<T>;
}

export function listen<T>(event: string, handler: (e: NativeEvent<T>) => void): Promise<Unlisten> {
  return window.shellApi!.event.listen(event, handler as (e: NativeEvent<unknown>) => void);
}

export function emit(event: string, payload?: unknown): Promise<unknown> {
  return window.shellApi!.event.emit(event, payload);
}

export function currentWindowLabel(): string | undefined {
  return window.shellBridge?.metadata.currentWindow.label;
}
