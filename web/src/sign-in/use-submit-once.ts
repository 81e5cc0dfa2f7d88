// One attempt at a time: `run` starts a task unless one is still running; `running` is set meanwhile,
// for the form to show its spinner and hold its fields.
import { useCallback, useRef, useState } from "react";

export interface SubmitOnce {
  running: boolean;
  /** Runs `task` unless an earlier one has not settled yet; the task handles its own errors. */
  run(task: () => Promise<void>): Promise<void>;
}

export function useSubmitOnce(): SubmitOnce {
  const [running, setRunning] = useState(false);
  const inFlight = useRef(false);
  const run = useCallback(async (task: () => Promise<void>) => {
    if (inFlight.current) return;
    inFlight.current = true;
    setRunning(true);
    try {
      await task();
    } finally {
      inFlight.current = false;
      setRunning(false);
    }
  }, []);
  return { running, run };
}
