// The display tick: a running timer's elapsed time read again every second; a paused one stays still.
import { useEffect, useState } from "react";
import { RUN_TICK_MS, runElapsedMs, type RunSession } from "./run-session";

export function useRunElapsed(session: RunSession | null, clock: () => number = Date.now): number {
  const [now, setNow] = useState(clock);
  const running = session !== null && session.resumedAt !== null;
  useEffect(() => {
    setNow(clock());
    if (!running) return;
    const timer = setInterval(() => setNow(clock()), RUN_TICK_MS);
    return () => clearInterval(timer);
  }, [running, session, clock]);
  return session ? runElapsedMs(session, now) : 0;
}
