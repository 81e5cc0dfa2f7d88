// What the voice area adds to screens it does not own, registered once when the application starts.
import { registerComposerTool } from "../notes";
import { DictationButton } from "./DictationButton";
import { VoiceEditTool } from "./edit/VoiceEditTool";

/** Gives every memo composer its dictation button and its voice-edit button. */
export function registerVoice(): void {
  registerComposerTool(DictationButton);
  registerComposerTool(VoiceEditTool);
}
