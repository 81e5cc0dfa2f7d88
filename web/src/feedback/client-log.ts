// The log a feedback carries when the user includes it: the shell's last 400 log lines, then the
// page's own console lines, cut to the last 120,000 characters. A log that cannot be read is left out.
import { readRecentAppLog } from "../frame/native/diagnostics";

export const CLIENT_LOG_LIMIT = 120_000;

export function joinClientLog(appLines: readonly string[], pageLines: readonly string[]): string {
  return `${appLines.join("\n")}\n--- webview ---\n${pageLines.join("\n")}`.slice(-CLIENT_LOG_LIMIT);
}

export async function clientLog(pageLines: readonly string[]): Promise<string> {
  const appLines = await readRecentAppLog(400).catch(() => [] as string[]);
  return joinClientLog(appLines, pageLines);
}
