// What the voice area adds to screens it does not own, registered once when the application starts.
import {
  DESKTOP_NEW_MEMO,
  registerComposerFileKeeper,
  registerCardHeaderAction,
  registerCardBody,
  registerCardRow,
  registerComposerTool,
  registerMemoDetailBody,
  registerPaneExtension,
  registerQuickCreate,
  registerVoiceCapture,
  registerVoiceEditor,
} from "../notes";
import { composerFileKeeper } from "./pending/composer-files";
import { VoiceCapturePane } from "./capture/VoiceCapturePane";
import { startFromMountedEntry } from "./capture/VoiceCaptureProvider";
import { VoiceCaptureOverlayHost } from "./capture/VoiceCaptureOverlayHost";
import { VoiceCapturePill, VoiceLiveCard } from "./capture/VoiceLiveCard";
import { AiActionsButton } from "./ai/AiActionsButton";
import { DictationButton } from "./DictationButton";
import { CommandSuggestionRow } from "./edit/CommandSuggestionRow";
import { VoiceEditTool } from "./edit/VoiceEditTool";
import { paneVoiceExtension, voiceNoteDetailBody } from "./note/register-note";
import { VoiceCardBody } from "./note/VoiceCardBody";
import { voiceEditor } from "./note/voice-editor";

/**
 * Gives every memo composer its dictation and voice-edit buttons and a keeper of its unsent files, the
 * memo screens the voice capture (the narrow layout's full-page one too), the memo page its voice-note
 * page, and the side pane the recording's player and the voice AI entries, a card with a recording its AI
 * actions, its command suggestion and its transcript, and the editor a voice memo's time anchors and the
 * summary block's card.
 */
export function registerVoice(): void {
  registerComposerTool(DictationButton);
  registerComposerTool(VoiceEditTool);
  registerComposerFileKeeper(composerFileKeeper);
  registerMemoDetailBody(voiceNoteDetailBody);
  registerPaneExtension(paneVoiceExtension);
  registerVoiceCapture({
    Pane: VoiceCapturePane,
    Pill: VoiceCapturePill,
    LiveCard: VoiceLiveCard,
    startFromEntry: startFromMountedEntry,
    OverlayHost: VoiceCaptureOverlayHost,
  });
  // Without a pane to capture in, the new-memo road composes with dictation.
  registerQuickCreate({
    key: "voice",
    labelKey: "voice-capture.quick-create",
    run: () => {
      if (!startFromMountedEntry()) window.dispatchEvent(new CustomEvent(DESKTOP_NEW_MEMO, { detail: { voice: true } }));
    },
  });
  registerCardHeaderAction(AiActionsButton);
  registerCardRow(CommandSuggestionRow);
  registerCardBody(VoiceCardBody);
  registerVoiceEditor(voiceEditor);
}
