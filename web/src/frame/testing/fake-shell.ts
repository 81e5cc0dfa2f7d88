// A stand-in for the shell's globals in unit tests: records every command, answers from a table
// (a value, or a function of the arguments; a thrown value becomes the rejection) and delivers events.
type Answer = unknown | ((args: Record<string, unknown>) => unknown);

export interface FakeShell {
  calls: { cmd: string; args: Record<string, unknown> }[];
  /** Delivers a native event to this page's listeners. */
  deliver(event: string, payload?: unknown): void;
  commands(): string[];
  remove(): void;
}

export function installFakeShell(options: { label?: string; answers?: Record<string, Answer> } = {}): FakeShell {
  const answers = options.answers ?? {};
  const label = options.label ?? "main";
  const calls: FakeShell["calls"] = [];
  const listeners = new Map<string, Set<(e: unknown) => void>>();
  let nextId = 1;

  const invoke = async (cmd: string, args: Record<string, unknown> = {}) => {
    calls.push({ cmd, args });
    if (!(cmd in answers)) throw `Command ${cmd} not found`;
    const answer = answers[cmd];
    return typeof answer === "function" ? (answer as (a: Record<string, unknown>) => unknown)(args) : answer;
  };
  const listen = async (event: string, handler: (e: unknown) => void) => {
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event)!.add(handler);
    return () => listeners.get(event)?.delete(handler);
  };
  const deliver = (event: string, payload?: unknown) => {
    for (const h of [...(listeners.get(event) ?? [])]) h({ event, id: nextId++, payload });
  };
  const w = window as unknown as Record<string, unknown>;
  w.shellBridge = { invoke, metadata: { currentWindow: { label }, currentWebview: { windowLabel: label, label } } };
  w.shellApi = { event: { listen, emit: async (e: string, p: unknown) => deliver(e, p) } };
  return {
    calls,
    deliver,
    commands: () => calls.map((c) => c.cmd),
    remove() {
      delete w.shellBridge;
      delete w.shellApi;
    },
  };
}
