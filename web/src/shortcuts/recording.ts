// Whether a shortcut is being recorded. Meanwhile the system-wide hotkeys are off, so that their
// keys reach the recorder (and show a conflict) instead of opening the quick memo or locking.
import { useSyncExternalStore } from "react";

let recordings = 0;
const listeners = new Set<() => void>();
const changed = () => listeners.forEach((l) => l());

/** Marks a recording under way until the returned end is called (once). */
export function startRecording(): () => void {
  recordings++;
  changed();
  let ended = false;
  return () => {
    if (ended) return;
    ended = true;
    recordings--;
    changed();
  };
}

const recordingNow = () => recordings > 0;
const subscribe = (l: () => void) => {
  listeners.add(l);
  return () => listeners.delete(l);
};

export const useRecordingShortcut = (): boolean => useSyncExternalStore(subscribe, recordingNow, recordingNow);
