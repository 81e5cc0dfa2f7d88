// The ring of the page's last 500 console lines, for diagnostics exports. Bearer tokens, refresh
// tokens and cookie values are blanked before a line is kept, so no export carries them.

export const CONSOLE_RING_SIZE = 500;
const LEVELS = ["log", "info", "warn", "error"] as const;

const ring: string[] = [];
let installed = false;

const SECRETS: [RegExp, string][] = [
  [/(Bearer\s+)[A-Za-z0-9\-._~+/]+=*/gi, "$1[redacted]"],
  [/((?:refresh[_-]?token|access[_-]?token|token)["']?\s*[:=]\s*["']?)(?!Bearer\s)[^"'\s,;&}]+/gi, "$1[redacted]"],
  [/((?:set-)?cookie["']?\s*[:=]\s*["']?)[^"'\n]*/gi, "$1[redacted]"],
];

export function redactSecrets(text: string): string {
  return SECRETS.reduce((t, [pattern, replacement]) => t.replace(pattern, replacement), text);
}

function argText(arg: unknown): string {
  if (typeof arg === "string") return arg;
  if (arg instanceof Error) return arg.stack ?? `${arg.name}: ${arg.message}`;
  try {
    const json = JSON.stringify(arg);
    return json === undefined ? String(arg) : json;
  } catch {
    return String(arg);
  }
}

export function formatConsoleLine(level: string, args: unknown[], now = new Date()): string {
  return `[${now.toISOString()}] [${level}] ${args.map(argText).join(" ")}`;
}

/** Records every log, info, warn and error call, then passes it on unchanged. Installs once. */
export function installConsoleCapture(target: Console = console): void {
  if (installed) return;
  installed = true;
  for (const level of LEVELS) {
    const original = target[level].bind(target);
    target[level] = (...args: unknown[]) => {
      ring.push(redactSecrets(formatConsoleLine(level, args)));
      if (ring.length > CONSOLE_RING_SIZE) ring.splice(0, ring.length - CONSOLE_RING_SIZE);
      original(...args);
    };
  }
}

export const consoleLines = (): readonly string[] => ring;
