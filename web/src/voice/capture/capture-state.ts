// The capture session's published state and the keys of the texts that name it.
import type { TimelineSentence } from "../pending/voice-timeline";

export type CapturePhase = "idle" | "recording" | "stopped" | "saving" | "saved" | "empty" | "error";
export type CaptureErrorCode = "permission" | "not-supported" | "record-failed" | "save-failed";

export interface CaptureState {
  phase: CapturePhase;
  polish: "none" | "running" | "ok" | "failed";
  interrupted: boolean;
  backgrounded: boolean;
  isPaused: boolean;
  backfilling: boolean;
  duration: number;
  roundDuration: number;
  mediaStream: MediaStream | null;
  raw: string;
  interim: string;
  note: string | null;
  style: "raw" | "note";
  errorCode: CaptureErrorCode | null;
  memoName: string | null;
  restored: boolean;
  hasAudio: boolean;
  marks: number[];
  sentences: TimelineSentence[];
  openSentence: TimelineSentence | null;
}

/** The code of a recorder failure, from its message. */
export function errorCodeOf(error: Error): CaptureErrorCode {
  const message = error.message.toLowerCase();
  if (message.includes("permission")) return "permission";
  if (message.includes("not supported") || message.includes("no supported audio format")) return "not-supported";
  return "record-failed";
}

const ERROR_KEYS: Record<CaptureErrorCode, string> = {
  permission: "voice-recording.permission-denied",
  "not-supported": "voice-recording.not-supported",
  "save-failed": "voice-capture.save-failed",
  "record-failed": "voice-recording.start-failed",
};

export function voiceErrorKey(code: string | null): string {
  return (code && ERROR_KEYS[code as CaptureErrorCode]) || "voice-recording.error";
}

interface LabelFlags {
  interrupted: boolean;
  restored: boolean;
  backgrounded: boolean;
  backfilling: boolean;
  paused: boolean;
}

export function voiceStateLabelKey(phase: CapturePhase, flags: LabelFlags): string {
  switch (phase) {
    case "recording":
      if (flags.backfilling) return "voice-capture.backfilling";
      if (flags.paused) return "voice-capture.state-paused";
      return flags.backgrounded ? "voice-capture.state-backgrounded" : "voice-capture.state-recording";
    case "saving":
      return "voice-recording.saving";
    case "saved":
      return "voice-capture.state-saved";
    case "empty":
    case "error":
      return "voice-capture.state-empty";
    case "stopped":
      if (flags.restored && !flags.interrupted) return "voice-capture.state-recorded";
      if (flags.backfilling) return "voice-capture.backfilling";
      return flags.interrupted ? "voice-capture.state-interrupted" : "voice-capture.state-recorded";
    default:
      return "voice-capture.state-idle";
  }
}

/** The key of the live card's badge. */
export function badgeKey(state: Pick<CaptureState, "phase" | "errorCode" | "restored" | "isPaused">): string {
  if (state.errorCode === "save-failed") return "voice-capture.badge-failed";
  if (state.restored) return "voice-capture.badge-restored";
  if (state.phase === "saving") return "voice-capture.badge-saving";
  if (state.phase === "recording") return state.isPaused ? "voice-capture.badge-paused" : "voice-capture.badge-recording";
  if (state.phase === "empty" || state.phase === "error") return "voice-capture.state-empty";
  return "voice-capture.badge-restored";
}

/** A hint's text key (none for the plain duration) and whether it shows the duration. */
export interface OverlayHint {
  key: string | null;
  duration: boolean;
}

const hint = (key: string | null, duration = false): OverlayHint => ({ key, duration });

/**
 * The overlay's hint between header and paper, the first that applies: filling in after a stop,
 * recording while locked, the kept time of an interrupted capture, the polish running or failed,
 * else the duration of a capture that has one. Over a receipt only the polish's state shows, since
 * its style switch starts the polish there too.
 */
export function overlayHint(
  s: Pick<CaptureState, "phase" | "backfilling" | "backgrounded" | "isPaused" | "interrupted" | "polish" | "style" | "duration">,
  receipt: boolean,
): OverlayHint | null {
  const { phase } = s;
  const polishHint =
    phase !== "stopped"
      ? null
      : s.polish === "running"
        ? hint("voice-recording.polishing")
        : s.polish === "failed" && s.style === "note"
          ? hint("voice-ai.tidy-failed")
          : null;
  if (receipt) return polishHint;
  if (s.backfilling && (phase === "recording" || phase === "stopped")) return hint("voice-capture.backfilling-hint");
  if (s.backgrounded && phase === "recording" && !s.isPaused) return hint("voice-capture.backgrounded-hint");
  if (s.interrupted && phase === "stopped") return hint("voice-capture.retained", true);
  if (polishHint) return polishHint;
  const timed = phase === "stopped" || phase === "empty" || phase === "error" || s.backfilling;
  return timed && s.duration > 0 ? hint(null, true) : null;
}
