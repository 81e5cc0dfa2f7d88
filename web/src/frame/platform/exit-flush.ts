// The page's answer to the exit protocol: flush every pending editor write (at most 800 ms),
// then tell the shell this window is done.
import { finishAppQuit, NATIVE_EVENTS, onNativeEvent } from "../native";

type FlushStep = () => unknown;
const steps = new Set<FlushStep>();
let registered = false;

/** Adds a flush step; answers the function that removes it again. */
export function registerFlushHandler(step: FlushStep): () => void {
  steps.add(step);
  return () => steps.delete(step);
}

/** Runs every flush step at once and waits until all settled or `limitMs` passed. Never fails. */
export async function flushEditors(limitMs: number): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const all = Promise.allSettled([...steps].map((step) => Promise.resolve().then(step)));
  const limit = new Promise<void>((resolve) => (timer = setTimeout(resolve, limitMs)));
  await Promise.race([all, limit]);
  clearTimeout(timer);
}

/**
 * Registers the "app-exit-flush" listener once per page inside the desktop shell. Every window
 * answers, the quick-memo window too: the shell awaits it, and its last keystrokes would be lost.
 */
export function registerExitFlushListener(opts: { inShell: boolean; desktop: boolean }): boolean {
  if (registered || !opts.inShell || !opts.desktop) return false;
  registered = true;
  onNativeEvent(NATIVE_EVENTS.appExitFlush, () => {
    void flushEditors(800).then(() => finishAppQuit().catch(() => {}));
  }).catch(() => {});
  return true;
}
