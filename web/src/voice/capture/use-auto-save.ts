// A capture is saved as soon as its recording stops, unless it came back from a draft or failed.
import { useEffect, useRef } from "react";
import type { CaptureState } from "./capture-state";

/** Whether a stopped capture is about to be saved without the user. */
export const autoSaves = (s: Pick<CaptureState, "phase" | "errorCode" | "restored">) =>
  s.phase === "stopped" && s.errorCode === null && !s.restored;

/** Runs `save` once each time the phase turns "stopped" from another phase, for a capture that `autoSaves`. */
export function useAutoSave(s: Pick<CaptureState, "phase" | "errorCode" | "restored">, save: () => void): void {
  const previousPhase = useRef(s.phase);
  const latest = useRef(save);
  latest.current = save;
  const { phase, errorCode, restored } = s;
  useEffect(() => {
    const from = previousPhase.current;
    previousPhase.current = phase;
    if (from !== "stopped" && autoSaves({ phase, errorCode, restored })) latest.current();
  }, [phase, errorCode, restored]);
}
