// What the voice area adds to screens it does not own, registered once when the application starts.
import { DESKTOP_NEW_MEMO, registerComposerFileKeeper, registerComposerTool, registerQuickCreate, registerVoiceCapture } from "../notes";
import { composerFileKeeper } from "./pending/composer-files";
import { VoiceCapturePane } from "./capture/VoiceCapturePane";
import { startFromMountedEntry } from "./capture/VoiceCaptureProvider";
import { VoiceCapturePill, VoiceLiveCard } from "./capture/VoiceLiveCard";
import { DictationButton } from "./DictationButton";

/** Gives every memo composer its dictation button and a keeper of its unsent files, and the memo screens the voice capture. */
export function registerVoice(): void {
  registerComposerTool(DictationButton);
  registerComposerFileKeeper(composerFileKeeper);
  registerVoiceCapture({ Pane: VoiceCapturePane, Pill: VoiceCapturePill, LiveCard: VoiceLiveCard, startFromEntry: startFromMountedEntry });
  // Without a pane to capture in, the new-memo road composes with dictation.
  registerQuickCreate({
    key: "voice",
    labelKey: "voice-capture.quick-create",
    run: () => {
      if (!startFromMountedEntry()) window.dispatchEvent(new CustomEvent(DESKTOP_NEW_MEMO, { detail: { voice: true } }));
    },
  });
}
