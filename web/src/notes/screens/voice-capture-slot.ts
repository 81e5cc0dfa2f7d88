// The voice capture's place in the memo screens, filled by the voice area: its pane beside the list,
// the pill in the pane's top bar, the live card over the home list, the entry that starts a capture,
// and the narrow layout's full-page capture, which the root layout hosts and opens on "open-voice-capture".
import type { ComponentType } from "react";

export interface VoiceCaptureSlot {
  /** Shown in the side pane while the address parameter "voice" is "1" and no memo is open there. */
  Pane: ComponentType;
  /** In the side pane's top bar; draws nothing without a live capture. */
  Pill: ComponentType;
  /** Over the first entry of the home list; draws nothing without a live capture. */
  LiveCard: ComponentType;
  /** Opens the voice pane and starts a capture; false when no workspace hosts the pane. */
  startFromEntry(): boolean;
  /** Hosted by the root layout; opens the full-page capture on "open-voice-capture". */
  OverlayHost: ComponentType;
}

export const OPEN_VOICE_CAPTURE = "open-voice-capture";

/** The narrow layout's way into voice capture: from its create sheet ("sheet") or a deep link or the tray. */
export function openVoiceCapture(source: "sheet" | "deep-link" = "sheet"): void {
  window.dispatchEvent(new CustomEvent(OPEN_VOICE_CAPTURE, { detail: { source } }));
}

let slot: VoiceCaptureSlot | null = null;

export function registerVoiceCapture(next: VoiceCaptureSlot): void {
  slot = next;
}

export const voiceCaptureSlot = (): VoiceCaptureSlot | null => slot;
