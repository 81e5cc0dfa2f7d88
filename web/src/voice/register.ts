// What the voice area adds to screens it does not own, registered once when the application starts.
import { registerCardHeaderAction, registerComposerTool, registerMemoDetailBody, registerPaneExtension } from "../notes";
import { AiActionsButton } from "./ai/AiActionsButton";
import { DictationButton } from "./DictationButton";
import { VoiceEditTool } from "./edit/VoiceEditTool";
import { paneVoiceExtension, voiceNoteDetailBody } from "./note/register-note";

/** Gives every memo composer its dictation and voice-edit buttons, the memo page its voice-note page, the side pane the recording's player and the voice AI entries, and a card with a recording its AI actions. */
export function registerVoice(): void {
  registerComposerTool(DictationButton);
  registerComposerTool(VoiceEditTool);
  registerMemoDetailBody(voiceNoteDetailBody);
  registerPaneExtension(paneVoiceExtension);
  registerCardHeaderAction(AiActionsButton);
}
