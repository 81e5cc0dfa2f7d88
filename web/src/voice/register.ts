// What the voice area adds to screens it does not own, registered once when the application starts.
import { registerComposerTool } from "../notes";
import { DictationButton } from "./DictationButton";

/** Gives every memo composer its dictation button. */
export function registerVoice(): void {
  registerComposerTool(DictationButton);
}
