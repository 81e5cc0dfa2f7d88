// The voice capture's place in the memo screens, filled by the voice area: its pane beside the list,
// the pill in the pane's top bar, the live card over the home list and the entry that starts a capture.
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
}

let slot: VoiceCaptureSlot | null = null;

export function registerVoiceCapture(next: VoiceCaptureSlot): void {
  slot = next;
}

export const voiceCaptureSlot = (): VoiceCaptureSlot | null => slot;
